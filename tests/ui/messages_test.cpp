// Part of Tarnwick, under the MIT licence (see LICENSE).
// The message box, its waits, and the notes panels.
#include "ui/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_game.h"
#include "shell/day.h"
#include "ui/input.h"

namespace tw::testing {
namespace {

void SetLines(GameState& s, const std::vector<std::string>& lines) {
  for (size_t k = 0; k < s.screen.messageLines.size(); ++k)
    s.screen.messageLines[k] = k < lines.size() ? lines[k] : "";
}

// With nothing left in the script the run stops inside the key wait, so the
// box is still on the screen.
void ShowAndStopInWait(ScriptedUi& ui) {
  EXPECT_THROW(ShowMessage(ui.g(), WaitMode::Key), RunFinished);
}

TEST(MessageBox, SizeFollowsTheLongestLinesAndCountsFilledLines) {
  struct Case {
    std::vector<std::string> lines;
    int right, bottom;
  };
  const Case cases[] = {
      {{}, 48, 30},                                              // the empty box
      {{"1234567890"}, 128, 40},                                 // w = 11
      {{"1234567890", "12345678901"}, 128, 50},                  // 11 is not longer than 11
      {{"1234567890", "12345678901", "123456789012"}, 144, 60},  // 12 is: w = 13
      {{"1234567890", "", "123456789012"}, 144, 50},             // a gap is not counted
      {{"", "12345"}, 88, 40},                                   // an empty first line: w = 1
  };
  for (const Case& c : cases) {
    ScriptedUi ui;
    SetLines(ui.state(), c.lines);
    ShowAndStopInWait(ui);
    SCOPED_TRACE(c.right);
    EXPECT_EQ(ui.pixel(5, 5), 3);
    EXPECT_EQ(ui.pixel(c.right, c.bottom), 3);
    EXPECT_EQ(ui.pixel(c.right + 1, c.bottom), 0);
    EXPECT_EQ(ui.pixel(c.right, c.bottom + 1), 0);
    EXPECT_EQ(ui.pixel(4, 5), 0);
    EXPECT_EQ(ui.pixel(5, 4), 0);
    // The frame, 3 pixels in from the sides and 2 from top and bottom.
    EXPECT_EQ(ui.pixel(8, 7), 1);
    EXPECT_EQ(ui.pixel(c.right - 3, c.bottom - 2), 1);
    EXPECT_EQ(ui.pixel(7, 8), 3);
  }
}

TEST(MessageBox, AnEmptyLineKeepsItsSlot) {
  ScriptedUi ui;
  SetLines(ui.state(), {"HHHHHHHHHH", "", "HHHHHHHHHHHH"});
  ShowAndStopInWait(ui);
  auto inkIn = [&](int y1, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = 12; x <= 138; ++x) n += ui.pixel(x, y) == 1;
    return n;
  };
  EXPECT_GT(inkIn(20, 27), 0);     // line 1 at y = 20
  EXPECT_EQ(inkIn(28, 39), 0);     // nothing where line 2 would be
  EXPECT_GT(inkIn(40, 47), 0);     // line 3 at y = 40
  EXPECT_EQ(ui.pixel(20, 40), 1);  // "H" starts in the first column of its cell
  EXPECT_EQ(ui.pixel(19, 40), 3);
}

TEST(MessageBox, PutsTheScreenBackAndEmptiesTheLines) {
  ScriptedUi ui("key n\n");
  ui.state().setup.mainUsesMouse = false;  // no sprite over the box
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 400; ++x) ui.g().gfx.putPixel(x, y, (x * 7 + y) % 16);
  const Page before = ui.platform->fb.visible();
  ShowMessage(ui.g(), {"Are you sure you want to QUIT? <Y/N>"}, WaitMode::Key);
  EXPECT_EQ(ui.state().screen.lastKey, 'n');
  EXPECT_TRUE(ui.platform->fb.visible() == before);
  for (const auto& line : ui.state().screen.messageLines) EXPECT_TRUE(line.empty());
}

TEST(MessageBox, AnExtendedKeyAnswersZeroAndLeavesNothingBehind) {
  ScriptedUi ui("key F1\nkey y\n");
  ShowMessage(ui.g(), {"Question?"}, WaitMode::Key);
  EXPECT_EQ(ui.state().screen.lastKey, 0);
  EXPECT_EQ(ReadKey(ui.g()), 'y');  // F1's second byte did not stay in the buffer
}

TEST(MessageWaits, TimedWaitsLastTheirTimeAndDropTypedKeys) {
  for (WaitMode mode : {WaitMode::ShortTimed, WaitMode::LongTimed}) {
    ScriptedUi ui("key a\nkey b\n");
    ui.platform->keyPressed();  // 'a' is typed ahead of the message
    ShowMessage(ui.g(), {"Saving the game....please wait"}, mode);
    EXPECT_EQ(ui.now(), mode == WaitMode::ShortTimed ? 3350u : 7350u);
    EXPECT_EQ(ReadKey(ui.g()), 'b');
  }
}

TEST(MessageWaits, IdleWaitEndedByAKeyDiscardsIt) {
  ScriptedUi ui("key Q\nkey W\n");
  ShowMessage(ui.g(), {"You are not close enough to the"});
  EXPECT_LT(ui.now(), 1000u);
  EXPECT_EQ(ReadKey(ui.g()), 'W');  // the main loop never sees the Q
}

TEST(MessageWaits, IdleWaitEndsAfterFortySeconds) {
  ScriptedUi ui("wait 60000\nkey W\n");
  ui.state().setup.mainUsesMouse = false;
  ShowMessage(ui.g(), {"WARNING...less than 30 minutes left!"});
  EXPECT_EQ(ui.now(), 350u + 200u * 200u);
  EXPECT_EQ(ui.pixel(5, 5), 0);  // the box is gone
}

TEST(MessageWaits, IdleWaitEndsWhenThePointerDeviceMovesMoreThanTenPixels) {
  struct Case {
    std::string script;
    bool partner;
    bool endsEarly;
  };
  const std::string rest = "wait 60000\nkey W\n";
  const Case cases[] = {
      {"mouse 100 100\nwait 1000\nmouse 111 100\n", false, true},
      {"mouse 100 100\nwait 1000\nmouse 100 89\n", false, true},
      {"mouse 100 100\nwait 1000\nmouse 110 110\n", false, false},
      // Raw (100, 100) is the crosshair at (290, 150); raw 104 is x = 302.
      {"joy 100 100\nwait 1000\njoy 104 100\n", true, true},
      {"joy 100 100\nwait 1000\njoy 103 100\n", true, false},  // x = 299
      {"joy 100 100\nwait 1000\njoypress 1\n", true, true},
  };
  for (const Case& c : cases) {
    ScriptedUi ui(c.script + rest);
    SCOPED_TRACE(c.script);
    if (c.partner) {
      ui.state().setup.partnerUsesJoystick = true;
      ui.state().screen.joystick.crosshair = {290, 150};
      PartnerMessageWait(ui.g(), WaitMode::Idle);
    } else {
      MessageWait(ui.g(), WaitMode::Idle);
    }
    if (c.endsEarly)
      EXPECT_LT(ui.now(), 2000u);
    else
      EXPECT_EQ(ui.now(), 40350u);
  }
}

// What the notes panel should hold: the cyan bar with these lines in white.
Page ExpectedNote(int left, const std::vector<std::string>& lines) {
  ScriptedUi ref;
  Graphics& gfx = ref.g().gfx;
  gfx.setFillStyle(kSolidFill, 3);
  gfx.bar(left - 1, 229, left + 95, 331);
  gfx.setColor(15);
  for (size_t i = 0; i < lines.size(); ++i)
    gfx.outTextXY(left, 230 + 10 * static_cast<int>(i), lines[i]);
  return ref.platform->fb.visible();
}

TEST(Notes, WrapIntoTheActingAnglersPanel) {
  // The day's ready note.
  const std::vector<std::string> kReadyLines = {
      "  READY TO  ", " SHOVE OFF!", "Once the",   "first cast", "is made or",
      "the boat is",  "moved, the",  "tournament", "clock",      "starts."};
  struct Case {
    std::string text;
    bool actorMain, actorPartner;
    int left;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {kReadyNote, true, false, 9, kReadyLines},
      {"EXACTLY12CHR", true, false, 9, {"EXACTLY12CHR"}},
      {"ABCDEFGHIJKLMNOPQ is long", true, false, 9, {"ABCDEFGHIJKL", "MNOPQ is", "long"}},
      {"Partner note", false, true, 536, {"Partner note"}},
      {"Both acting", true, true, 9, {"Both acting"}},
      {"Nobody acting", false, false, 9, {"Nobody", "acting"}},
  };
  for (const Case& c : cases) {
    ScriptedUi ui;
    SCOPED_TRACE(c.text);
    ui.state().screen.actorMain = c.actorMain;
    ui.state().screen.actorPartner = c.actorPartner;
    ui.state().screen.noteText = c.text;
    ShowNote(ui.g());
    EXPECT_TRUE(ui.platform->fb.visible() == ExpectedNote(c.left, c.lines));
    EXPECT_TRUE(ui.state().screen.noteText.empty());
  }
}

TEST(Notes, BigNoteInWhiteTriplexOnRed) {
  for (bool partnerActs : {false, true}) {
    ScriptedUi ui;
    GameState& s = ui.state();
    s.screen.actorMain = true;  // the partner's flag alone decides the panel
    s.screen.actorPartner = partnerActs;
    s.screen.noteText = "boat is";
    s.screen.noteLine2 = "drifting!";
    ShowBigNote(ui.g());
    const int left = partnerActs ? 536 : 9;
    const int other = partnerActs ? 9 : 536;
    EXPECT_EQ(ui.pixel(left - 1, 229), 4);
    EXPECT_EQ(ui.pixel(left + 95, 331), 4);
    EXPECT_EQ(ui.pixel(left + 96, 331), 0);
    EXPECT_EQ(ui.pixel(other, 300), 0);
    int white1 = 0, white2 = 0, white3 = 0;
    for (int x = left; x <= left + 95; ++x) {
      for (int y = 255; y < 280; ++y) white1 += ui.pixel(x, y) == 15;
      for (int y = 282; y < 302; ++y) white2 += ui.pixel(x, y) == 15;
      for (int y = 306; y < 331; ++y) white3 += ui.pixel(x, y) == 15;
    }
    EXPECT_GT(white1, 20);
    EXPECT_GT(white2, 20);
    EXPECT_EQ(white3, 0);  // no third line
    EXPECT_TRUE(s.screen.noteText.empty());
    EXPECT_TRUE(s.screen.noteLine2.empty());
  }
}

}  // namespace
}  // namespace tw::testing
