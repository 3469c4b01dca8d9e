/*
 * Checks the headless host, which stands in for the user: tests queue answers, and boxes and modal
 * forms take them from the front. Boxes read an answer as a reply, while a modal form reads it as
 * the name of a control to click. What was shown or opened is recorded for comparison, and time
 * moves when a test advances the clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_host.h"

namespace qp {
namespace {

TEST(HeadlessBoxes, AnswersAreTakenInTurnAndEveryBoxIsShown) {
  HeadlessHost host;
  host.answers = {"ok", "yes", "Alice", "no"};
  std::string value = "before";
  // The message box uses up "ok" although it returns nothing; otherwise the yes/no box would get
  // the wrong answer.
  host.messageBox("Saved.", "Quelmira", BoxIcon::Information);
  EXPECT_EQ(host.yesNo("Quit?", "Quelmira", BoxIcon::Question), ModalResult::Yes);
  EXPECT_TRUE(host.inputBox("Name", "Your name?", value));
  EXPECT_EQ(value, "Alice");
  EXPECT_EQ(host.yesNo("Again?", "Quelmira", BoxIcon::Question), ModalResult::No);
  EXPECT_TRUE(host.answers.empty());
  EXPECT_EQ(host.shown, (std::vector<std::string>{"Saved.", "Quit?", "Your name?", "Again?"}));
}

// An empty queue must not block or fail: yes/no gives No, and the input box is refused with its
// value untouched.
TEST(HeadlessBoxes, WithoutAnAnswerTheBoxesDecline) {
  HeadlessHost host;
  std::string value = "kept";
  host.messageBox("Note", "", BoxIcon::None);
  EXPECT_EQ(host.yesNo("Sure?", "", BoxIcon::Warning), ModalResult::No);
  EXPECT_FALSE(host.inputBox("", "Name?", value));
  EXPECT_EQ(value, "kept");
  EXPECT_EQ(host.shown.size(), 3u);
}

struct InputCase {
  const char* name;
  const char* answer;
  bool accepted;
  const char* value;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class HeadlessInputBox : public ::testing::TestWithParam<InputCase> {};

// "cancel" and "ok" act as buttons, so neither can be typed in as text. An empty answer is still
// an answer: it is accepted and clears the value.
TEST_P(HeadlessInputBox, Answer) {
  HeadlessHost host;
  host.answers = {GetParam().answer};
  std::string value = "old";
  EXPECT_EQ(host.inputBox("", "Name?", value), GetParam().accepted);
  EXPECT_EQ(value, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Answers, HeadlessInputBox,
                         ::testing::Values(InputCase{"cancel_keeps_the_value", "cancel", false, "old"},
                                           InputCase{"ok_accepts_the_value_shown", "ok", true, "old"},
                                           InputCase{"text_is_typed_in", "Bob", true, "Bob"},
                                           InputCase{"empty_text_clears_the_field", "", true, ""}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace qp

namespace qp {
namespace {

// A small dialog: OK closes it with OK, Apply only counts, the close box runs OnClose.
struct Dialog : Form {
  // The buttons are already built when the constructor body runs, so they can be added here. A
  // non-zero ModalCode is what ends the modal loop.
  Dialog() : Form("Dialog") {
    add(ok);
    add(apply);
    ok.OnClick = [this] { ModalCode = kModalOk; };
    apply.OnClick = [this] { ++applied; };
    OnActivate = [this] { ++activated; };
  }
  Button ok{"OK"}, apply{"Apply"};
  int activated = 0, applied = 0, closed = 0;
};

TEST(HeadlessModal, TheAnswersClickTheFormsControlsUntilItCloses) {
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    bool withOnClose;
    int code, applied, closed;
    std::vector<std::string> left;
  };
  // Clicking stops at the first answer that names no control, or once the form has closed. In the
  // second case "yes" stays at the front for a later box, so the "OK" behind it isn't reached and
  // the form ends with Cancel.
  const Case cases[] = {
      {"OK after two applies", {"Apply", "Apply", "OK", "Apply"}, false, kModalOk, 2, 0, {"Apply"}},
      {"an answer for a later box stops the clicks", {"Apply", "yes", "OK"}, false, kModalCancel, 1, 0, {"yes", "OK"}},
      {"no answer: the close box, Cancel", {}, false, kModalCancel, 0, 0, {}},
      {"the close box runs OnClose, which may end with OK", {}, true, kModalOk, 0, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessHost host;
    Dialog d;
    // The handler is set on some cases only, because without it the close box has to give Cancel.
    if (c.withOnClose) d.OnClose = [&d] { ++d.closed; d.ModalCode = kModalOk; };
    host.answers.assign(c.answers.begin(), c.answers.end());
    host.showModal(d);
    EXPECT_EQ(d.ModalCode, c.code);
    EXPECT_EQ(d.activated, 1);
    EXPECT_EQ(d.applied, c.applied);
    EXPECT_EQ(d.closed, c.closed);
    EXPECT_EQ(std::vector<std::string>(host.answers.begin(), host.answers.end()), c.left);
    EXPECT_EQ(host.dialogs, std::vector<std::string>{"Dialog"});
  }
}

TEST(HeadlessModal, TheTestActsInTheWindowWhileTimersRun) {
  HeadlessHost host;
  Dialog d;
  Timer t("t", 10);
  int ticks = 0;
  t.OnTimer = [&] { ++ticks; };
  host.addTimer(t);
  t.setEnabled(true);
  host.onModal = [&](Form& f) {
    EXPECT_EQ(&f, &d);
    // A 10 ms timer fires at 10, 20 and 30 within 35 ms, hence three ticks. onModal acts before
    // the queued "OK" closes the form.
    host.advance(35);
    d.apply.OnClick();
  };
  host.answers = {"OK"};
  host.showModal(d);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(d.applied, 1);
  EXPECT_EQ(d.ModalCode, kModalOk);
}

TEST(HeadlessBrowser, AddressesAndFilesAreRecorded) {
  HeadlessHost host;
  host.openUrl("https://example.org/");
  host.openFile("/inst/help/index.html");
  EXPECT_EQ(host.opened, (std::vector<std::string>{"https://example.org/", "/inst/help/index.html"}));
}

}  // namespace
}  // namespace qp
