/*
 * Checks that joinPath turns a backslashed literal into a real path below a folder, matching names
 * on disk whatever their case. A temporary folder with mixed-case names is built before each
 * fixture test and removed after it; results are compared as strings, so a doubled or trailing
 * separator would fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/filesystem.h"

namespace qp {
namespace {
namespace fs = std::filesystem;

// An installation folder whose names differ in case from the game's literals.
class JoinPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random suffix keeps test runs that overlap from sharing, and deleting, one folder.
    root_ = fs::temp_directory_path() / ("quelmira-join-" + std::to_string(std::random_device{}()));
    fs::create_directories(root_ / "Data" / "Sub");
    fs::create_directories(root_ / "wav");
    touch(root_ / "Data" / "LEFT3D.bmp");
    touch(root_ / "wav" / "open.wav");
  }
  void TearDown() override {
    // With an error code remove_all reports a failure without throwing, so a failed cleanup
    // doesn't fail the test.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // The temporary stream closes at the end of the statement, so the one-byte file is complete
  // before a test looks for it.
  static void touch(const fs::path& p) { std::ofstream(p).put('x'); }
  std::string root() const { return root_.string(); }
  std::string under(const fs::path& rel) const { return (root_ / rel).string(); }

 private:
  fs::path root_;
};

TEST_F(JoinPathTest, FindsNamesRegardlessOfCase) {
  const struct {
    const char* literal;
    fs::path expected;
  } cases[] = {
      {"\\data\\left3d.bmp", "Data/LEFT3D.bmp"},
      {"\\DATA\\Left3D.BMP", "Data/LEFT3D.bmp"},
      {"data\\left3d.bmp", "Data/LEFT3D.bmp"},        // no leading backslash
      {"/data/left3d.bmp", "Data/LEFT3D.bmp"},        // already slashes
      {"\\\\data\\\\left3d.bmp", "Data/LEFT3D.bmp"},  // doubled separators
      {"\\wav\\open.wav", "wav/open.wav"},            // exact
      {"\\data\\sub\\", "Data/Sub"},                  // a folder
      {"\\data\\missing.bmp", "Data/missing.bmp"},    // found folder, missing file kept as written
      {"\\nowhere\\X.bmp", "nowhere/X.bmp"},          // nothing found: slashes only
  };
  for (const auto& c : cases) EXPECT_EQ(joinPath(root(), c.literal), under(c.expected)) << c.literal;
}

TEST_F(JoinPathTest, AFolderWithATrailingSlashJoinsOnce) {
  EXPECT_EQ(joinPath(root() + "/", "\\wav\\open.wav"), under("wav/open.wav"));
}

TEST_F(JoinPathTest, AnExactNamePrevailsOverOneDifferingInCase) {
  // This needs a file system that tells case apart; elsewhere both names would be one file.
  touch(under("wav/OPEN.wav"));
  EXPECT_EQ(joinPath(root(), "\\wav\\open.wav"), under("wav/open.wav"));
  EXPECT_EQ(joinPath(root(), "\\wav\\OPEN.wav"), under("wav/OPEN.wav"));
}

// The literal's leading backslash must not turn into a root slash when there is no folder before
// it. The path is normalised before comparing, so a leading "./" would be accepted.
TEST(JoinPath, WithoutAFolderTheLiteralStaysRelative) {
  const fs::path p = joinPath("", "\\quelmira-no-such-folder\\left3d.bmp");
  EXPECT_TRUE(p.is_relative()) << p;
  EXPECT_EQ(p.lexically_normal(), fs::path("quelmira-no-such-folder/left3d.bmp"));
}

}  // namespace
}  // namespace qp
