// Part of Tarnwick, under the MIT licence (see LICENSE).
// The player's settings file and where the user's files are kept.
#include "platform/settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include "platform/user_dirs.h"
#include "test_temp.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

PlayerSettings Changed() {
  PlayerSettings s;
  s.scale = 3;
  s.windowWidth = 1500;
  s.windowHeight = 1100;
  s.fullscreen = true;
  s.squarePixels = true;
  s.integerScaling = true;
  s.volume = 35;
  s.mute = true;
  s.printer = "|lp -d back office";
  return s;
}

TEST(SettingsText, RoundTripsEverySetting) {
  for (const PlayerSettings& s : {PlayerSettings{}, Changed()}) {
    ParsedSettings back = ParseSettings(FormatSettings(s));
    EXPECT_TRUE(back.warnings.empty()) << FormatSettings(s);
    EXPECT_EQ(back.settings, s) << FormatSettings(s);
  }
}

TEST(SettingsText, ReadsHandWrittenLines) {
  ParsedSettings p = ParseSettings(
      "; a comment\r\n"
      "  Scale=4  \r\n"
      "\r\n"
      "FULLSCREEN = Yes\r\n"
      "aspect = Square\n"
      "integer-scaling = true\n"
      "volume = 0\n"
      "window-size = 800X600\n"
      "printer =   /tmp/out file.txt  \n");
  EXPECT_TRUE(p.warnings.empty());
  EXPECT_EQ(p.settings.scale, 4);
  EXPECT_TRUE(p.settings.fullscreen);
  EXPECT_TRUE(p.settings.squarePixels);
  EXPECT_TRUE(p.settings.integerScaling);
  EXPECT_EQ(p.settings.volume, 0);
  EXPECT_EQ(p.settings.windowWidth, 800);
  EXPECT_EQ(p.settings.windowHeight, 600);
  EXPECT_EQ(p.settings.printer, "/tmp/out file.txt");
}

TEST(SettingsText, BadLinesAreSkippedWithTheirNumbers) {
  // Each bad line leaves its setting alone; good lines around it still count.
  ParsedSettings p = ParseSettings(
      "volume = 40\n"
      "scale = 9\n"            // 2: out of range
      "scale = two\n"          // 3: not a number
      "volume = 50%\n"         // 4: trailing junk
      "fullscreen = maybe\n"   // 5: not on/off
      "aspect = 16:9\n"        // 6
      "window-size = 90x90\n"  // 7: too small
      "[window]\n"             // 8: not name = value
      "colour = blue\n"        // 9: unknown
      "mute = on\n");
  ASSERT_EQ(p.warnings.size(), 8u);
  const int lines[] = {2, 3, 4, 5, 6, 7, 8, 9};
  for (size_t i = 0; i < p.warnings.size(); ++i)
    EXPECT_EQ(p.warnings[i].rfind("line " + std::to_string(lines[i]) + ": ", 0), 0u)
        << p.warnings[i];
  EXPECT_NE(p.warnings.back().find("colour"), std::string::npos);
  PlayerSettings expected;
  expected.volume = 40;
  expected.mute = true;
  EXPECT_EQ(p.settings, expected);
}

// A damaged file's huge value or name is quoted cut short, so each warning
// stays one readable line; a short one is quoted whole.
TEST(SettingsText, AWarningQuotesAValueCutToAReadableLength) {
  const std::string huge(100000, 'x');
  ParsedSettings p = ParseSettings("volume = " + huge + "\n" + huge + " = 1\nmute = maybe\n");
  ASSERT_EQ(p.warnings.size(), 3u);
  for (const std::string& w : p.warnings) EXPECT_LT(w.size(), 100u) << w.substr(0, 200);
  EXPECT_NE(p.warnings[0].find("\"" + std::string(40, 'x') + "...\""), std::string::npos);
  EXPECT_EQ(p.warnings[2], "line 3: \"maybe\" is not on or off");
}

TEST(SettingsOverrides, CommandLineWinsAndAScaleDropsTheRememberedSize) {
  PlayerSettings remembered = Changed();
  PlayerSettings s = remembered;
  ApplyOverrides(s, {});
  EXPECT_EQ(s, remembered);  // nothing given: everything as remembered

  SettingsOverrides o;
  o.fullscreen = false;
  o.volume = 80;
  o.mute = false;
  o.printer = "";
  ApplyOverrides(s, o);
  EXPECT_FALSE(s.fullscreen);
  EXPECT_EQ(s.volume, 80);
  EXPECT_FALSE(s.mute);
  EXPECT_EQ(s.printer, "");
  EXPECT_EQ(s.windowWidth, 1500);  // untouched without a scale
  EXPECT_TRUE(s.squarePixels);

  SettingsOverrides scale;
  scale.scale = 1;
  ApplyOverrides(s, scale);
  EXPECT_EQ(s.scale, 1);
  EXPECT_EQ(s.windowWidth, 0);
  EXPECT_EQ(s.windowHeight, 0);
}

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TestTempRoot() / ("tarnwick-settings-" +
                             std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path() const { return (dir_ / "conf" / "tarnwick" / "settings.ini").string(); }
  fs::path dir_;
};

TEST_F(SettingsFile, MissingFileGivesDefaultsQuietly) {
  const auto l = LoadSettingsFile(path());
  ASSERT_FALSE(l);
  EXPECT_EQ(l.reason(), FileProblem::Missing);
  EXPECT_EQ(SettingsReadWarning(l.reason()), "");
}

TEST_F(SettingsFile, SaveMakesTheFolderAndReplacesTheFileWhole) {
  ASSERT_TRUE(SaveSettingsFile(path(), Changed()));
  PlayerSettings second;
  second.volume = 10;
  ASSERT_TRUE(SaveSettingsFile(path(), second));
  const auto l = LoadSettingsFile(path());
  ASSERT_TRUE(l);
  EXPECT_EQ(l->settings, second);
  // Only the file itself is left in its folder: no temporary beside it.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(fs::path(path()).parent_path()))
    ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(SettingsFile, AFolderInThePlaceOfTheFileIsReportedNotFatal) {
  fs::create_directories(path());
  const auto l = LoadSettingsFile(path());
  ASSERT_FALSE(l);
  EXPECT_EQ(SettingsReadWarning(l.reason()), "the file cannot be read");
  EXPECT_FALSE(SaveSettingsFile(path(), Changed()));
}

#ifndef _WIN32
// Pipes in the file system: POSIX systems only.
// A pipe in the place of the file is reported as unreadable at once: the
// load does not wait for a writer that never comes.
TEST_F(SettingsFile, APipeInThePlaceOfTheFileIsNotWaitedOn) {
  fs::create_directories(fs::path(path()).parent_path());
  ASSERT_EQ(::mkfifo(path().c_str(), 0644), 0);
  auto load = std::async(std::launch::async, [&] { return LoadSettingsFile(path()); });
  const bool finished = load.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  EXPECT_TRUE(finished);
  if (!finished) {
    // Let a load stuck in the open go, so the test can end.
    int writer = ::open(path().c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
  }
  const auto l = load.get();
  ASSERT_FALSE(l);
  EXPECT_EQ(SettingsReadWarning(l.reason()), "the file cannot be read");
}
#endif

#ifndef _WIN32
// (The freedesktop.org rule: POSIX systems.)
TEST(UserDirectories, AbsoluteXdgValueOrTheHomeFallback) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/x/data", "/home/a", "/x/data/tarnwick"},
      {"/x/data/", "/home/a", "/x/data/tarnwick"},
      {nullptr, "/home/a", "/home/a/.local/share/tarnwick"},
      {"", "/home/a", "/home/a/.local/share/tarnwick"},
      {"relative/dir", "/home/a", "/home/a/.local/share/tarnwick"},  // relative: ignored
      {nullptr, nullptr, "./.local/share/tarnwick"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UserDirectory(c.xdg, c.home, ".local/share"), c.expected)
        << (c.xdg ? c.xdg : "(unset)");
}
#endif

}  // namespace
}  // namespace tw
