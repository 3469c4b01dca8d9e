/*
 * Pins down when timers fire, using a host whose clock moves only when a test advances it, so
 * every expected time is exact. Timers are registered with the host, and advance() or step() then
 * runs the handlers that fall due, moving the clock to each due time. A table covers a single
 * timer under changes from outside and from its own handler; the later tests cover ties, timers
 * that stop or start each other, and handlers that run the host's loop themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"

namespace qp {
namespace {

// Timers on a headless host, each handler logging "name@time".
class TimerTest : public ::testing::Test {
 protected:
  // Registers the timer before enabling it, so its first period counts from the host's present
  // time. The handler holds a reference to the timer; a test may replace it, but then has to write
  // its own log entries.
  Timer& make(const std::string& name, int interval, bool enabled = true) {
    Timer& t = timers_.emplace_back(name, interval);
    t.OnTimer = [this, &t] { log.push_back(t.name() + "@" + std::to_string(host.now())); };
    host.addTimer(t);
    t.setEnabled(enabled);
    return t;
  }

  HeadlessHost host;
  std::vector<std::string> log;

 private:
  // A deque, because the host, the handlers and the tests keep references to the timers, and
  // adding at the end of a deque does not move the elements already there. A vector would move
  // them as it grows.
  std::deque<Timer> timers_;
};

// --- One timer: when it fires, given what is done to it and when -----------------------------

enum class Act { Enable, Disable, SetInterval };
struct Change {
  int64_t at;  // clock time of the change, from outside any handler
  Act act;
  int value = 0;
};
// One timeline for a single timer. The changes must be in order of time, since the clock is
// advanced from one to the next, and `until` is included: a timer due exactly then still fires.
struct ScheduleCase {
  const char* name;
  int interval;
  std::vector<Change> changes;
  std::optional<Change> inFirstHandler;  // done by the handler the first time it runs (`at` unused)
  int64_t until;
  std::vector<int64_t> fires;
};

void apply(Timer& t, const Change& c) {
  switch (c.act) {
    case Act::Enable: t.setEnabled(true); break;
    case Act::Disable: t.setEnabled(false); break;
    case Act::SetInterval: t.setInterval(c.value); break;
  }
}

class TimerSchedule : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(TimerSchedule, FiresAtTheseTimes) {
  const ScheduleCase& c = GetParam();
  HeadlessHost host;
  Timer t("T", c.interval);
  std::vector<int64_t> fires;
  // The time is recorded before the change is applied, so a size of 1 marks the first run, and a
  // handler that stops its timer is still counted.
  t.OnTimer = [&] {
    fires.push_back(host.now());
    if (fires.size() == 1 && c.inFirstHandler) apply(t, *c.inFirstHandler);
    if (fires.size() > 100) t.setEnabled(false);  // a runaway timer fails here rather than hangs
  };
  host.addTimer(t);
  for (const Change& ch : c.changes) {
    // Advancing first lets everything due up to that time fire before the change takes effect.
    // Several changes at one time simply advance by 0.
    host.advance(ch.at - host.now());
    apply(t, ch);
  }
  host.advance(c.until - host.now());
  EXPECT_EQ(fires, c.fires);
  EXPECT_EQ(host.now(), c.until);
}

// A period counts from the last moment that set it. Setting 100 again at 60 moves the first run
// from 100 to 160, and the next follows at 260. A handler that runs at 10 and sets 25 gives 35 and
// 60. Enabling an already enabled timer sets nothing, so its runs stay at 100 and 200.
const ScheduleCase kSchedules[] = {
    {"each_period", 10, {{0, Act::Enable}}, {}, 35, {10, 20, 30}},
    {"disabled_never_fires", 10, {}, {}, 100, {}},
    {"zero_interval_never_fires", 0, {{0, Act::Enable}}, {}, 1000, {}},
    {"negative_interval_is_zero", 10, {{0, Act::Enable}, {0, Act::SetInterval, -5}}, {}, 1000, {}},
    {"zero_then_an_interval_starts_from_the_change", 0, {{0, Act::Enable}, {35, Act::SetInterval, 10}}, {}, 60,
     {45, 55}},
    {"same_interval_again_restarts_the_period", 100, {{0, Act::Enable}, {60, Act::SetInterval, 100}}, {}, 300,
     {160, 260}},
    {"new_interval_counts_from_the_change", 100, {{0, Act::Enable}, {60, Act::SetInterval, 30}}, {}, 150,
     {90, 120, 150}},
    {"enabling_an_enabled_timer_changes_nothing", 100, {{0, Act::Enable}, {60, Act::Enable}}, {}, 250, {100, 200}},
    {"disable_then_enable_restarts", 100, {{0, Act::Enable}, {60, Act::Disable}, {70, Act::Enable}}, {}, 300,
     {170, 270}},
    {"interval_set_while_disabled_counts_from_enabling", 100, {{0, Act::SetInterval, 40}, {10, Act::Enable}}, {},
     100, {50, 90}},
    {"disabling_stops_it", 10, {{0, Act::Enable}, {25, Act::Disable}}, {}, 100, {10, 20}},
    {"handler_disables_its_own_timer", 10, {{0, Act::Enable}}, Change{0, Act::Disable}, 100, {10}},
    {"handler_sets_a_longer_interval", 10, {{0, Act::Enable}}, Change{0, Act::SetInterval, 25}, 70, {10, 35, 60}},
    {"handler_sets_a_shorter_interval", 10, {{0, Act::Enable}}, Change{0, Act::SetInterval, 3}, 20,
     {10, 13, 16, 19}},
    {"handler_sets_interval_zero", 10, {{0, Act::Enable}}, Change{0, Act::SetInterval, 0}, 100, {10}},
};

// The case name becomes part of the test name, where GoogleTest allows only letters, digits and
// underscores and wants each name once.
INSTANTIATE_TEST_SUITE_P(Rules, TimerSchedule, ::testing::ValuesIn(kSchedules),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Both ways in, the constructor and the setter, turn a negative interval into 0, the value that
// never fires.
TEST(Timer, NegativeIntervalsReadAsZero) {
  Timer made("T", -5);
  EXPECT_EQ(made.interval(), 0);
  Timer set("U", 10);
  set.setInterval(-1);
  EXPECT_EQ(set.interval(), 0);
}

// The headless host skips a running timer itself; fire() must still refuse, as a windowed host
// calls it straight from its event loop.
TEST(Timer, FireRefusesToRunInsideItselfAndRecoversFromAThrow) {
  // Belongs to no host and is never enabled: fire() runs the handler directly and leaves it to the
  // host to decide when.
  Timer t("T");
  int calls = 0;
  bool runningInside = false;
  t.OnTimer = [&] {
    ++calls;
    runningInside = t.running();
    // Must return without running the handler. Otherwise the handler would call itself without end
    // before it ever reached the throw.
    t.fire();
    if (calls == 1) throw std::runtime_error("handler failed");
  };
  // The exception passes through fire() to the caller, and the running mark must be cleared on the
  // way out. If it stayed set, the second fire() would be refused and calls would stop at 1.
  EXPECT_THROW(t.fire(), std::runtime_error);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(runningInside);
  EXPECT_FALSE(t.running());
  t.fire();
  EXPECT_EQ(calls, 2);
}

// --- Several timers ------------------------------------------------------------------------

TEST_F(TimerTest, SeveralTimersFireInOrderOfDueTime) {
  make("A", 30);
  make("B", 40);
  make("C", 70);
  host.advance(100);
  // Multiples of 30, 40 and 70 up to 100, merged by time; the next ones, 120 and 140, lie beyond
  // the end.
  EXPECT_EQ(log, (std::vector<std::string>{"A@30", "B@40", "A@60", "C@70", "B@80", "A@90"}));
}

// Ties go to the due time set first: C's 20 was set at the start, A's and B's when they fired at 10.
TEST_F(TimerTest, EqualDueTimesFireInTheOrderTheyWereSet) {
  make("A", 10);
  make("B", 10);
  make("C", 20);
  host.advance(20);
  EXPECT_EQ(log, (std::vector<std::string>{"A@10", "B@10", "C@20", "A@20", "B@20"}));
}

TEST_F(TimerTest, NothingFiresOutsideTheHostLoop) {
  Timer& t = make("T", 10);
  // Changing, stopping and restarting a timer only sets its due time. It ends up due at 5, so
  // advancing to 4 still fires nothing.
  t.setInterval(5);
  t.setEnabled(false);
  t.setEnabled(true);
  EXPECT_TRUE(log.empty());
  host.advance(4);
  EXPECT_TRUE(log.empty());
}

TEST_F(TimerTest, HandlerStopsAnotherTimerDueAtTheSameTime) {
  Timer& a = make("A", 10);
  Timer& b = make("B", 10);
  // A was set first and so runs first at 10. B is due at that same moment but is disabled before
  // its turn, so the host must look at the timers again after each handler and not work through a
  // list made beforehand.
  a.OnTimer = [&] {
    log.push_back("A@" + std::to_string(host.now()));
    b.setEnabled(false);
  };
  host.advance(30);
  EXPECT_EQ(log, (std::vector<std::string>{"A@10", "A@20", "A@30"}));
}

TEST_F(TimerTest, HandlerStartsAnotherTimerFromItsOwnMoment) {
  Timer& a = make("A", 25);
  Timer& b = make("B", 10, false);
  a.OnTimer = [&] {
    log.push_back("A@" + std::to_string(host.now()));
    a.setEnabled(false);
    // B is enabled at 25, the time of A's run, so it fires at 35 and 45 and not at 50, the end of
    // the advance.
    b.setEnabled(true);
  };
  host.advance(50);
  EXPECT_EQ(log, (std::vector<std::string>{"A@25", "B@35", "B@45"}));
}

// --- Handlers that run the host's loop themselves, as a modal box does -----------------------

TEST_F(TimerTest, HandlerThatAdvancesTheHostDoesNotRunInsideItself) {
  Timer& t = make("T", 10);
  make("U", 10);
  int depth = 0, deepest = 0, calls = 0;
  t.OnTimer = [&] {
    deepest = std::max(deepest, ++depth);
    log.push_back("T@" + std::to_string(host.now()));
    if (++calls == 1) {
      // The inner call starts at 10 and takes the clock to 45, past the target of the outer one,
      // which is 10. The outer call must not set the clock back.
      host.advance(35);
      EXPECT_EQ(host.now(), 45);
    }
    --depth;
  };
  host.advance(10);
  EXPECT_EQ(deepest, 1);
  // The others kept firing inside; the clock stays where the handler left it, and T, overdue
  // meanwhile, fires once on return rather than once per period it missed.
  EXPECT_EQ(log, (std::vector<std::string>{"T@10", "U@10", "U@20", "U@30", "U@40", "T@45"}));
  EXPECT_EQ(host.now(), 45);
  // Nothing overdue is left behind: U is next at 50.
  EXPECT_GT(host.nextDue(), host.now());

  log.clear();
  host.advance(20);
  // T counts its new period from its late run at 45, so it is due at 55 and 65, while U keeps to
  // its tens.
  EXPECT_EQ(log, (std::vector<std::string>{"U@50", "T@55", "U@60", "T@65"}));
  EXPECT_EQ(host.now(), 65);
}

TEST_F(TimerTest, StepInsideAHandlerNeverPicksThatHandler) {
  Timer& t = make("T", 10);
  std::vector<bool> stepped;
  t.OnTimer = [&] {
    log.push_back("T@" + std::to_string(host.now()));
    // T is the only timer and its handler is running, so there is nothing to step to and the
    // result is false, however large the limit.
    if (log.size() == 1) stepped.push_back(host.step(1000));
  };
  host.advance(20);
  EXPECT_EQ(stepped, std::vector<bool>{false});
  EXPECT_EQ(log, (std::vector<std::string>{"T@10", "T@20"}));
}

TEST_F(TimerTest, HandlerChangingItsIntervalAfterAdvancingCountsFromThen) {
  Timer& t = make("T", 10);
  t.OnTimer = [&] {
    log.push_back("T@" + std::to_string(host.now()));
    if (log.size() == 1) {
      host.advance(7);
      // The clock is at 17 by now, so the next run is at 17 + 20 = 37 and then 57. Counted from
      // the start of the handler it would be 30.
      t.setInterval(20);
    }
  };
  host.advance(60);
  EXPECT_EQ(log, (std::vector<std::string>{"T@10", "T@37", "T@57"}));
}

// --- step and nextDue ------------------------------------------------------------------------

TEST_F(TimerTest, StepFiresOnlyTheEarliestAndMovesTheClockToIt) {
  // With no timer due, nextDue() gives -1 and step() gives false. A disabled timer and one with
  // interval 0 count as not due, as the checks after them show.
  EXPECT_EQ(host.nextDue(), -1);
  EXPECT_FALSE(host.step(1000));
  make("Off", 5, false);
  make("Zero", 0);
  EXPECT_EQ(host.nextDue(), -1);

  make("A", 30);
  make("B", 20);
  EXPECT_EQ(host.nextDue(), 20);
  // B is due at 20, so a limit of 19 fires nothing and leaves the clock where it was.
  EXPECT_FALSE(host.step(19));
  EXPECT_EQ(host.now(), 0);
  EXPECT_TRUE(host.step(1000));
  EXPECT_EQ(log, std::vector<std::string>{"B@20"});
  EXPECT_EQ(host.now(), 20);
  // B is due again at 40, so A's 30 is now the earliest.
  EXPECT_EQ(host.nextDue(), 30);
  EXPECT_TRUE(host.step(30));
  EXPECT_EQ(host.now(), 30);
  EXPECT_EQ(log.back(), "A@30");
}

}  // namespace
}  // namespace qp
