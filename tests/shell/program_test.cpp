// Part of Tarnwick, under the MIT licence (see LICENSE).
// Whole runs of the program block through the headless backend.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "shell/headless_game.h"

namespace tw::testing {
namespace {

using nlohmann::json;

TEST(Program, AnEmptyScriptEndsOnTheTitle) {
  auto run = RunHeadless("");
  // True here means the script ran out while the program was still waiting for input, not that the
  // program ended.
  EXPECT_TRUE(run->finished);
  // "Version 1.1" in white, its top left at (300, 55).
  EXPECT_GT(run->countColour(300, 55, 400, 75, 15), 30);
  // With the check above, these two pin the text's corner: no white in the rows above 55, nor in
  // the columns left of 300.
  EXPECT_EQ(run->countColour(0, 0, 639, 54, 15), 0);
  EXPECT_EQ(run->countColour(0, 0, 299, 349, 15), 0);
}

TEST(Program, AfterTheTitleTheStockingMessageAndTheDayStart) {
  auto run = RunHeadless(kIntoFirstDay);
  EXPECT_TRUE(run->finished);
  json s = json::parse(run->state());
  EXPECT_EQ(s["day"], 1);
  EXPECT_EQ(s["clockStopped"], true);
  EXPECT_EQ(s["dayOver"], false);
  EXPECT_EQ(s["soundOn"], true);
  EXPECT_EQ(s["boat"]["heading"], "a");
  EXPECT_EQ(s["boat"]["anchorText"], "Up");
  for (const json& a : s["anglers"]) {
    EXPECT_EQ(a["hoursLeft"], 6);
    EXPECT_EQ(a["minutesLeft"], 0);
    EXPECT_EQ(a["rodInHand"], 9);
    EXPECT_EQ(a["colourName"], "Black");
  }
  // The ready note is written in the main player's notes panel.
  int panel = 97 * 103;
  // The box is 97 columns by 103 rows, 9991 pixels, so cyan must pass 4995 and the white letters
  // stay below that.
  int text = run->countColour(8, 229, 104, 331, 15);
  EXPECT_GT(run->countColour(8, 229, 104, 331, 3), panel / 2);  // on cyan
  EXPECT_GT(text, 300);                                         // in white letters
  EXPECT_LT(text, panel / 2);
}

TEST(Program, AnUnassignedKeyBeeps440HzFor250Ms) {
  auto run = RunHeadless(kIntoFirstDay + "key H\n");
  const std::string& log = run->backend->soundLog();
  std::istringstream lines(log);
  long start = -1, stop = -1;
  long ms;
  int hz;
  while (lines >> ms >> hz) {
    // Each entry is a time in ms and a frequency, 0 being silence. Only the first 440 and the
    // first 0 after it count: "100 440" then "350 0" gives 250.
    if (hz == 440 && start < 0)
      start = ms;
    else if (hz == 0 && start >= 0 && stop < 0)
      stop = ms;
  }
  // Without a 440 entry both times stay at -1, and their difference would say nothing about the
  // beep.
  ASSERT_GE(start, 0) << log;
  EXPECT_EQ(stop - start, 250) << log;
}

TEST(Program, AssignedKeysDoNotBeep) {
  auto run = RunHeadless(kIntoFirstDay + "key w\nkey G\nkey Alt-Z\nkey F5\n");
  EXPECT_EQ(run->backend->soundLog().find(" 440"), std::string::npos) << run->backend->soundLog();
}

TEST(Program, SameScriptAndSeedGiveTheSameRun) {
  // The unassigned H at the end puts a beep in the sound logs compared below.
  const std::string script = kIntoFirstDay + "mouse 300 200\nkey Up\nkey Left\nwait 500\nkey H\n";
  auto a = RunHeadless(script, 42);
  auto b = RunHeadless(script, 42);
  EXPECT_EQ(a->state(), b->state());
  EXPECT_EQ(a->platform->fb.pages, b->platform->fb.pages);
  EXPECT_EQ(a->backend->soundLog(), b->backend->soundLog());
}

}  // namespace
}  // namespace tw::testing
