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
  host.messageBox("Saved.", "Quelmira", BoxIcon::Information);
  EXPECT_EQ(host.yesNo("Quit?", "Quelmira", BoxIcon::Question), ModalResult::Yes);
  EXPECT_TRUE(host.inputBox("Name", "Your name?", value));
  EXPECT_EQ(value, "Alice");
  EXPECT_EQ(host.yesNo("Again?", "Quelmira", BoxIcon::Question), ModalResult::No);
  EXPECT_TRUE(host.answers.empty());
  EXPECT_EQ(host.shown, (std::vector<std::string>{"Saved.", "Quit?", "Your name?", "Again?"}));
}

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
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class HeadlessInputBox : public ::testing::TestWithParam<InputCase> {};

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
