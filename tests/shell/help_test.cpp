// Part of Tarnwick, under the MIT licence (see LICENSE).
// The command reference, the about box, the boss screen and the two-device
// rule message.
#include "shell/help.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boat/boat_rig.h"
#include "boat/movement.h"
#include "boat/status_screen.h"
#include "lake/lake_fixture.h"
#include "lake/map_view.h"
#include "shell/about_box.h"
#include "shell/boss_screen.h"
#include "shell/commands.h"
#include "shell/headless_game.h"
#include "shell/setup_screen.h"
#include "shell/side_panels.h"
#include "test_helpers.h"
#include "tournament/clock.h"
#include "tournament/weigh_in.h"
#include "ui/dot_text.h"
#include "ui/input.h"
#include "ui/messages.h"
#include "ui/pointers.h"
#include "ui/scripted_game.h"

namespace tw::testing {
namespace {

constexpr int kBlack = 0, kBlue = 1, kCyan = 3, kRed = 4, kGrey = 7, kWhite = 15;

// A game on a lake of open water with the boat in the view; every pause of
// the game keeps a copy of the screen.
struct Screens {
  explicit Screens(const std::string& script) : lake(script) {
    lake.load(MapSketch('R'));
    GameState& s = state();
    s.screen.viewColumn = 20;
    s.screen.viewRow = 5;
    s.boat.column = 30;
    s.boat.row = 12;
    for (auto& column : s.lake.depthGrid) column.fill(12);
    s.angler(Angler::Main).name = "Hal Gunnery";
    s.angler(Angler::Partner).name = "Ora Brisk";
    lake.backend.onWait = [this] { seen.push_back(std::make_unique<Page>(page())); };
  }
  Game& g() { return lake.game; }
  GameState& state() { return lake.game.state; }
  const Page& page() const { return lake.platform.fb.visible(); }
  // The mouse and the sprite at one place, as the main loop keeps them.
  void putMouse(int x, int y) {
    lake.platform.mouseSetPosition(x, y);
    DrawSprite(g(), x, y, MouseShapeAt(x));
  }

  LakeGame lake;
  std::vector<std::unique_ptr<Page>> seen;
};

// ---- command reference ----

TEST(CommandReference, ListsTheKeysInTheDotFontAndPutsTheScreenBack) {
  struct Line {
    int x, y;  // in the card's viewport, whose corner is (304, 74)
    const char* text;
  };
  const Line lines[] = {
      {4, 15, "ABOUT TARNWICK..............ALT-A"},
      {4, 29, "ANCHOR....................N OR F7"},
      {4, 155, "SCROLL SCREEN.....SHFT-ARROW ON NUMERIC"},
      {20, 162, "KEYPAD OR USE 2,4,6 & 8 KEYS ON MAIN"},
      {20, 169, "KEYBOARD, UNSHIFTED"},
      {4, 176, "SELECT ROD................R OR F9"},
      {4, 239, "WEIGH IN....................ALT-W"},
  };
  for (bool mouse : {true, false}) {
    SCOPED_TRACE(mouse ? "mouse" : "keyboard");
    Screens screens("wait 50\nkey Space\n");
    GameState& s = screens.state();
    s.setup.mainUsesMouse = mouse;
    s.setup.mainUsesKeyboard = !mouse;
    DrawMapArea(screens.g());
    s.angler(Angler::Partner).cursor = {400, 200};  // under the card
    DrawKeyboardMarks(screens.g());
    if (mouse) screens.putMouse(545, 290);
    const Page before = screens.page();

    ShowCommandReference(screens.g());
    ASSERT_FALSE(screens.seen.empty());
    const Page& card = *screens.seen.back();
    EXPECT_EQ(card[70][300], kCyan);
    EXPECT_EQ(card[72][303], kWhite);  // the frame
    EXPECT_TRUE(Shows(card, Font::Default, 308, 75, kWhite, "Tarnwick Command Reference", kCyan));
    for (const Line& line : lines)
      EXPECT_TRUE(Shows(card, Font::Dots, 304 + line.x, 74 + line.y, kBlack, line.text, kCyan));
    EXPECT_TRUE(Shows(card, Font::Dots, 328, 324, kWhite,
                      mouse ? "CLICK MOUSE BUTTON TO EXIT" : "ANY KEY TO EXIT....", kCyan));
    // The pointers are shown over the card while it waits, where they are.
    EXPECT_EQ(card[200][400], 14);
    if (mouse) {
      EXPECT_EQ(card[290][545], 8);
    }
    EXPECT_TRUE(SamePage(screens.page(), before));
    EXPECT_EQ(s.angler(Angler::Main).secondsUsed, 0);
  }
}

// ---- about box ----

// The about box's body as the player reads it.
const char* const kAboutBody[] = {
    "Tarnwick is a bass-fishing",
    "tournament game. One angler fishes",
    "alone, or two share one boat. Each",
    "of the three days gives every",
    "angler six hours of fishing time;",
    "every cast, move and look into the",
    "tackle box costs some of it. Land",
    "the heaviest bass, keep them alive",
    "in the livewell, and weigh in at",
    "the flag before your time runs out.",
    "",
    "Written by the Tarnwick developers.",
    "",
    "The large lettering is the Hershey",
    "Roman Triplex font, from the fonts",
    "digitised by Dr. A. V. Hershey at",
    "the U.S. National Bureau of",
    "Standards.",
    "",
    "For help press F1 or ALT-C for the",
    "command reference; the setup screen",
    "prints the full manual, tkman.doc.",
};

TEST(AboutBox, ShowsItsTextAndClosesOnAKeyOrAButton) {
  for (const char* closer : {"key u\n", "click 300 100\n"}) {
    SCOPED_TRACE(closer);
    Screens screens(std::string("wait 50\n") + closer);
    DrawMapArea(screens.g());
    // Pointers over the box, clear of its text.
    screens.putMouse(300, 100);
    screens.state().angler(Angler::Partner).cursor = {300, 180};
    DrawKeyboardMarks(screens.g());
    const Page before = screens.page();

    ShowAbout(screens.g());
    ASSERT_FALSE(screens.seen.empty());
    const Page& box = *screens.seen.front();
    EXPECT_EQ(box[0][1], kGrey);
    EXPECT_EQ(box[180][300], 14);  // the pointers are back on top while it waits
    EXPECT_EQ(box[2][4], kBlue);   // the frame
    EXPECT_TRUE(Shows(box, Font::Default, 10, 5, kRed, "About Tarnwick....", kGrey));
    for (int i = 0; i < int(std::size(kAboutBody)); ++i)
      EXPECT_TRUE(Shows(box, Font::Default, 10, 15 + 10 * i, kBlue, kAboutBody[i], kGrey));
    // and no line more than these.
    EXPECT_EQ(kAboutLines, int(std::size(kAboutBody)));
    EXPECT_TRUE(Shows(box, Font::Default, 10, 245, kRed, "Press any key to continue...", kGrey));

    EXPECT_TRUE(SamePage(screens.page(), before));
    const MouseState& m = screens.state().screen.mouse;
    EXPECT_EQ(m.buttonsBefore, m.buttonsNow);  // the press is already seen
  }
  Screens keyed("key u\n");
  ShowAbout(keyed.g());
  EXPECT_EQ(keyed.state().screen.lastKey, 'U');
}

TEST(AboutBox, BodyFitsInsideTheBox) {
  for (std::string_view line : kAboutText) EXPECT_LE(10 + 8 * int(line.size()), 314) << line;
  EXPECT_LE(15 + 10 * (kAboutLines - 1), 235);
}

// ---- boss screen ----

TEST(BossScreen, ShowsADirectoryListingUntilAKey) {
  Screens screens("wait 50\nkey F1\n");
  BossScreen(screens.g());
  ASSERT_FALSE(screens.seen.empty());
  const Page& listing = *screens.seen.front();
  const std::vector<std::pair<int, std::string>> lines = {
      {5, "Volume in drive A has no label"},
      {15, "Directory of A:"},
      {35, "COMMAND    COM     14380    10-10-87  11:31a"},
      {45, "SYSTCHK    EXE      4155     2-10-86   1:17p"},
      {55, "TIKLER     EXE     25218     8-10-89  10:55p"},
      {65, "COMEVENT            1220     8-17-89   9:35a"},
      {75, "LETTERS    TXT     64555    11-06-88  12:11p"},
      {95, "C:>"}};
  for (const auto& [y, text] : lines)
    EXPECT_TRUE(Shows(listing, Font::Default, 5, y, kWhite, text, kBlack));
  int lit = 0;
  for (int y = 104; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) lit += listing[y][x] != kBlack;
  EXPECT_EQ(lit, 0);
  EXPECT_TRUE(screens.lake.backend.scriptUsedUp());  // the extended key was read whole
}

// The game screen as a day shows it, drawn piece by piece.
void DrawGameScreen(Game& g) {
  DrawSidePanels(g);
  DrawPanelIndicators(g);
  DrawStatusLine(g);
  DrawMapArea(g);
  DrawReadouts(g);
  DrawSoundIndicator(g);
  DrawBoat(g);
  ShowNote(g);
  DrawKeyboardMarks(g);
}

TEST(BossScreen, DrawsTheGameScreenAgainWithThePointersOnTop) {
  Screens screens("key Space\n");
  GameState& s = screens.state();
  s.screen.soundOn = true;
  s.angler(Angler::Partner).cursor = {300, 120};
  screens.lake.platform.mouseSetPosition(200, 150);
  s.screen.mouse.sprite = {200, 150};
  DrawGameScreen(screens.g());  // the map area puts the sprite on
  ASSERT_TRUE(s.screen.mouse.spriteDrawn);
  const Page before = screens.page();
  HideSprite(screens.g());
  const Page bare = screens.page();
  DrawSprite(screens.g(), 200, 150, kArrowShape);

  BossScreen(screens.g());
  EXPECT_TRUE(SamePage(screens.page(), before));
  // What the sprite keeps under it is the game's picture, not the listing's.
  ASSERT_TRUE(s.screen.mouse.spriteDrawn);
  HideSprite(screens.g());
  EXPECT_TRUE(SamePage(screens.page(), bare));
}

TEST(BossScreen, BeforeTheDaysFirstMoveChangesNothing) {
  const auto plain = RunHeadless(kIntoFirstDay);
  const auto hidden = RunHeadless(kIntoFirstDay + "key Alt-Z\nkey Space\n");
  ASSERT_TRUE(plain->finished && hidden->finished);
  EXPECT_EQ(hidden->state(), plain->state());
}

// Once the clock runs, coming back arrives in the boat's cell again: the
// move's charge and a step of the trolling motor once more.
TEST(BossScreen, AfterAMoveRepeatsTheArrivalInTheBoatsCell) {
  Screens screens("key Space\n");
  GameState& s = screens.state();
  s.tournament.clockStopped = false;
  s.boat.trollingMotorDown = true;
  s.tournament.pendingCharge = 45;
  const double battery = s.boat.batteryCharge;

  BossScreen(screens.g());
  EXPECT_EQ(s.angler(Angler::Main).secondsUsed, 45);
  EXPECT_EQ(s.angler(Angler::Partner).secondsUsed, 45);
  EXPECT_DOUBLE_EQ(s.boat.batteryCharge, battery - 40);
}

// ---- two-device rule ----

TEST(TwoDeviceRule, ExplainsAndEatsTheKey) {
  Screens screens("wait 50\nkey x\nkey y\n");
  ShowTwoDeviceRule(screens.g());
  ASSERT_FALSE(screens.seen.empty());
  EXPECT_EQ(ReadMessageBox(*screens.seen.back()),
            (MessageText{"Tarnwick requires TWO methods of input to play in the",
                         "two player mode. You have tried to select the KEYBOARD",
                         "for both players. Please choose either the mouse or the",
                         "joystick for one of the players or select NONE for",
                         "player #2. If you don't have either a mouse or joystick,",
                         "you will have to play in single player mode. Press any key"}));
  EXPECT_EQ(screens.state().screen.lastKey, 0);
  // The key typed after the answer is read too.
  EXPECT_TRUE(screens.lake.backend.scriptUsedUp());
}

}  // namespace
}  // namespace tw::testing
