// Part of Tarnwick, under the MIT licence (see LICENSE).
// The quit confirmation, in whole runs and at the tournament's end.
#include "shell/quit.h"

#include <gtest/gtest.h>

#include "shell/day.h"
#include "shell/headless_game.h"
#include "tournament/tournament_rig.h"
#include "ui/scripted_game.h"
#include "ui/tune_player.h"

namespace tw::testing {
namespace {

const char* const kFarewell = "                   Be a sport! Support CATCH & RELEASE!\n\n";

TEST(Quit, TheQuestionInTheMessageBox) {
  auto run = RunHeadless(kIntoFirstDay + "key Alt-Q\n");
  ASSERT_TRUE(run->finished);  // the run ended waiting for the answer
  // "Are you sure you want to QUIT? <Y/N>" is 36 characters: (5, 5)..(336, 40).
  EXPECT_EQ(run->pixel(5, 5), 3);
  EXPECT_EQ(run->pixel(336, 40), 3);
  EXPECT_EQ(run->pixel(337, 40), 0);
  EXPECT_EQ(run->pixel(8, 7), 1);
  EXPECT_GT(run->countColour(20, 20, 307, 27, 1), 100);
}

TEST(Quit, OnlyYInEitherCaseQuits) {
  struct Case {
    const char* answer;
    bool quits;
  };
  const Case cases[] = {{"y", true}, {"Y", true}, {"n", false}, {"Enter", false}, {"q", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ::testing::internal::CaptureStdout();
    auto run = RunHeadless(kIntoFirstDay + "key Alt-Q\nkey " + c.answer + "\n");
    const std::string said = ::testing::internal::GetCapturedStdout();
    if (c.quits) {
      EXPECT_EQ(run->exitCode, 0);
      EXPECT_FALSE(run->finished);
      EXPECT_EQ(said, kFarewell);
      EXPECT_EQ(run->platform->speaker.frequency(), 0);
      // The tune player is off the tick once the program has ended.
      PlayTune(*run->game, kFishOnTune, 3);
      run->platform->speaker.runTick();
      EXPECT_EQ(run->platform->speaker.frequency(), 0);
    } else {
      EXPECT_TRUE(run->finished);  // back in the main loop until the script ran out
      EXPECT_EQ(said, "");
      EXPECT_EQ(run->countColour(5, 5, 336, 40, 3), 0);  // the box is gone
    }
  }
}

// The title picture brings colours of its own, in which the question's box
// would be dark blue on crimson: the question is asked in the game's
// colours, and No puts the picture back as it was, colours and all.
TEST(Quit, ClosingTheWindowAtTheTitleAsksInTheGamesColours) {
  const auto title = RunHeadless("");  // the title, waiting for its key
  ASSERT_TRUE(title->finished);
  const Framebuffer& before = title->platform->fb;
  ASSERT_NE(before.palette, kStandardPalette);

  const auto asked = RunHeadless("close\n");
  ASSERT_TRUE(asked->finished);
  const Page& page = asked->platform->fb.visible();
  ExpectText(page, 20, 20, 1, "Are you sure you want to QUIT? <Y/N>");
  EXPECT_EQ(page[5][5], 3);
  EXPECT_EQ(asked->platform->fb.palette, kStandardPalette);

  const auto kept = RunHeadless("close\nwait 10\nkey n\n");
  ASSERT_TRUE(kept->finished);  // back at the title until the script ran out
  const Framebuffer& after = kept->platform->fb;
  EXPECT_EQ(after.palette, before.palette);
  EXPECT_TRUE(after.visible() == before.visible());
  // The registers as set come back too: a background colour taken from
  // them afterwards is the title's.
  title->platform->gfx.setBkColor(2);
  kept->platform->gfx.setBkColor(2);
  EXPECT_EQ(after.palette, before.palette);
}

TEST(Quit, TheTournamentsEndAsksOnlyWhenTheLastDayWasNotWeighedIn) {
  for (bool weighedIn : {true, false}) {
    // No to the standings, no to fishing again, and (if asked) yes to quitting.
    ScriptedUi ui(weighedIn ? "key n\nkey n\n" : "key n\nkey n\nkey y\n");
    ui.state().tournament.dayNumber = 3;
    ui.state().tournament.weighedIn = weighedIn;
    ::testing::internal::CaptureStdout();
    try {
      DayEnd(ui.g());
      ADD_FAILURE() << "the program went on";
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.code, 0);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), kFarewell);
    EXPECT_TRUE(ui.backend->scriptUsedUp());
  }
}

}  // namespace
}  // namespace tw::testing
