// The benchmarks' main: every benchmark as Google Benchmark prints it, then each figure the game
// must keep beside its target. With --probe-memory=startup or =hour the program is instead the
// child that the peak-memory benchmark starts (bench_probe.h).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "bench_probe.h"

// Every allocation of the process is counted, so that a benchmark can tell that a drawing
// allocates nothing.
namespace {
// Constant-initialised, so the count is already valid when the constructors of other files'
// globals allocate before main runs.
std::atomic<long> allocations{0};
}

long bench::allocationCount() { return allocations.load(std::memory_order_relaxed); }

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// The count goes up before malloc is tried, so a request that fails is counted too. Relaxed order
// is enough: only the number matters, and no other data is published through it.
void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be taken for exhausted memory here; asking for one byte
  // keeps a zero-sized new valid.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Goes through the single-object form, so an array counts as one allocation and comes from malloc,
// as the free in each delete below requires.
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// Prints as the console does and keeps each run's times (µs) and counters.
class Keeper : public benchmark::ConsoleReporter {
 public:
  struct Figures {
    double real = 0, cpu = 0;
    std::map<std::string, double> counters;
  };
  // Keyed by the name without its iteration suffix; summary looks the figures up by these exact
  // strings.
  std::map<std::string, Figures> runs;

  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& r : reports) {
      // A run that failed leaves no entry, so summary drops its lines instead of judging zeros.
      if (r.error_occurred) continue;
      // The multiplier is the number of units in a second: for milliseconds 1e6 / 1e3 = 1000 µs
      // each, for microseconds 1.
      const double toMicro = 1e6 / benchmark::GetTimeUnitMultiplier(r.time_unit);
      std::string run = r.benchmark_name();
      // Arguments stand before this suffix and survive: "FirstPicture/prologue:1/iterations:3" is
      // kept as "FirstPicture/prologue:1".
      if (const size_t fixed = run.find("/iterations:"); fixed != std::string::npos) run.erase(fixed);
      Figures& f = runs[run];  // "RouteReplay/iterations:1" as RouteReplay
      f.real = r.GetAdjustedRealTime() * toMicro;
      f.cpu = r.GetAdjustedCPUTime() * toMicro;
      for (const auto& [name, c] : r.counters) f.counters[name] = c.value;
    }
  }
};

// The first character of relation picks the comparison: '<' makes the target an upper bound,
// anything else a lower one. A value equal to the target meets it.
void line(const char* figure, double value, const char* unit, const char* relation, double target) {
  const bool met = relation[0] == '<' ? value <= target : value >= target;
  std::printf("  %-50s %12.2f %-4s  target %s %-9g %s\n", figure, value, unit, relation, target,
              met ? "met" : "NOT MET");
}

void summary(const Keeper& k) {
  auto find = [&](const char* name) -> const Keeper::Figures* {
    auto it = k.runs.find(name);
    return it == k.runs.end() ? nullptr : &it->second;
  };
  // On false, out keeps its old value; the one v below is shared by all the lookups, so it may be
  // read only inside the if that filled it.
  auto counter = [&](const char* name, const char* c, double& out) {
    const Keeper::Figures* f = find(name);
    if (!f || !f->counters.count(c)) return false;
    out = f->counters.at(c);
    return true;
  };
  std::printf("\nFigures beside their targets (times are CPU time; the real time is in the table above)\n");
  const Keeper::Figures *redraw = find("FullRedraw"), *layers = find("FiveLayersWritten");
  // Both benchmarks must have run, which a filter on the command line can prevent. 130 us over 100
  // us gives 1.3, just met.
  if (redraw && layers && layers->cpu > 0) {
    std::printf("  full redraw %.1f us, the five layers written once %.1f us\n", redraw->cpu, layers->cpu);
    line("full redraw / five layers written once", redraw->cpu / layers->cpu, "x", "<=", 1.3);
  }
  struct Time {
    const char* figure;
    const char* bench;
    double target;
  };
  for (const Time& t : {Time{"one cell rebuild", "CellRebuild", 5}, Time{"one hero step, 17 frames", "HeroStep", 15},
                        Time{"one save of a slot", "SaveSlot", 1000}, Time{"one load of a slot", "LoadSlot", 1000}})
    if (const Keeper::Figures* f = find(t.bench)) line(t.figure, f->cpu, "us", "<=", t.target);
  double v = 0;
  // An average over the iterations, compared unrounded: one allocation in 1000 redraws is 0.001,
  // printed as 0.00 and still NOT MET.
  if (counter("PanelRedraw", "allocations", v)) line("allocations of a redraw of the panels", v, "", "<=", 0);
  const Keeper::Figures *idle = find("PresentIdle"), *whole = find("PresentWhole");
  if (idle && whole && whole->cpu > 0)
    line("two idle ticks' presenting / one whole view copied", idle->cpu / whole->cpu, "x", "<=", 0.1);
  if (counter("RouteReplay", "tick_p90_us", v)) line("interpreter ticks over the route, 90th percentile", v, "us", "<=", 10);
  // The one target that is a lower bound: at 5000 times real time, an hour of play is replayed in
  // 0.72 s.
  if (counter("RouteReplay", "realtime_x", v)) line("the route replayed, times real time", v, "x", ">=", 5000);
  if (counter("RouteReplay", "playback_s", v)) std::printf("  the route's recording played back with the Play command: %.2f s\n", v);
  if (counter("FirstPicture/prologue:1", "window_s", v))
    line("the window on screen, default options", v, "s", "<=", 0.25);
  if (counter("FirstPicture/prologue:1", "first_picture_s", v))
    std::printf("  its first picture, the prologue's first frame at its timer's first tick (500 ms): %.2f s\n", v);
  if (counter("FirstPicture/prologue:0", "first_picture_s", v))
    line("first picture (the floor) without the prologue", v, "s", "<=", 0.25);
  if (counter("PeakMemory", "startup_MB", v)) line("peak memory after start-up", v, "MB", "<=", 64);
  if (counter("PeakMemory", "hour_MB", v)) line("peak memory after an hour of replayed play", v, "MB", "<=", 64);
}

}  // namespace

int main(int argc, char** argv) {
  // Handled before the library starts, so the child's output begins with the "peak_kb" its parent
  // scans for. 15 is the length of "--probe-memory=", which leaves "startup" or "hour".
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--probe-memory=", 15) == 0) return bench::probeMemory(argv[i] + 15);
  // Initialize removes the flags it knows from argv; whatever is left after it is reported as
  // unrecognised and ends the program with 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Keeper keeper;
  benchmark::RunSpecifiedBenchmarks(&keeper);
  summary(keeper);
  benchmark::Shutdown();
  // A missed target shows only in the printed summary; the exit code is 0 all the same.
  return 0;
}
