// Part of Tarnwick, under the MIT licence (see LICENSE).
// The side panels: names, labels, notes boxes, the bezel with its buttons,
// the indicator bars and the hot-key letters, checked on the framebuffer.
#include "shell/side_panels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "core/fatal.h"
#include "shell/headless_game.h"
#include "test_helpers.h"
#include "test_temp.h"
#include "tournament/tournament_rig.h"
#include "ui/scripted_game.h"

namespace tw::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kRight = 639;
constexpr int kGrey = 7, kBlack = 0, kRed = 4, kGreen = 10, kYellow = 14, kCyan = 3;

// A game whose directory is the built game's, or a scratch one of the test's.
struct Panels {
  explicit Panels(const std::string& directory = TARNWICK_GAME_DIR) {
    ui.platform->files.setDirectory(directory);
    GameState& s = ui.state();
    s.angler(Angler::Main).name = "Hal Gunnery";
    s.angler(Angler::Partner).name = "Ora Brisk";
    s.screen.mouse.sprite = {300, 200};  // over the map, clear of the panels
  }
  void useDevices(bool mainMouse, char partner) {  // partner: 'J', 'K' or '-'
    SetupState& d = ui.state().setup;
    d.mainUsesMouse = mainMouse;
    d.mainUsesKeyboard = !mainMouse;
    d.partnerUsesJoystick = partner == 'J';
    d.partnerUsesKeyboard = partner == 'K';
    d.noPartner = partner == '-';
  }
  int pixel(int x, int y) const { return ui.pixel(x, y); }
  int count(int x1, int y1, int x2, int y2, int colour) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += ui.pixel(x, y) == colour;
    return n;
  }
  // Pixels of the colour in the 8 x 8 cells of a text of `chars` characters.
  int inCells(int x, int y, int chars, int colour) const {
    return count(x, y, x + 8 * chars - 1, y + 7, colour);
  }
  ScriptedUi ui;
};

// Whether the panels show exactly this text, in this colour on the
// background colour, with its top left at (x, y).
::testing::AssertionResult ShowsText(const Panels& p, int x, int y, int colour,
                                     const std::string& text, int background = kGrey) {
  return tw::testing::ShowsText(p.ui.platform->fb.visible(), x, y, colour, text, background);
}

// A scratch game directory, removed afterwards.
struct ScratchDir {
  ScratchDir() {
    path = TestTempRoot() /
           ("tw_panels_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~ScratchDir() { fs::remove_all(path); }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path / name, std::ios::binary) << bytes;
  }
  fs::path path;
};

TEST(PanelName, CutToThirteenAndToTheFirstWordWhenStillTooLong) {
  struct Case {
    const char* name;
    const char* shown;
  };
  const Case cases[] = {
      {"Abcde Fghijklmnopqrs", "Abcde"},               // 20 characters, space at 6: the first word
      {"Abcdefghijkl", "Abcdefghijkl"},                // 12 characters: whole
      {"Abc Defghijk", "Abc Defghijk"},                // 12 with a space: still whole
      {"Abcdefghijklm", "Abcdefghijklm"},              // 13 without a space: whole
      {"Abcdefghijklmnopqrstuvwxy", "Abcdefghijklm"},  // no space: cut to 13
      {"Abcdefghijklmn Opq", "Abcdefghijklm"},         // the space lies beyond the cut
      {"Abcdefghijkl Mno", "Abcdefghijkl"},            // the space is the 13th character
      {"Ab Cd Efghijklmno", "Ab"},                     // the first space counts
      {" Abcdefghijklmno", ""},                        // a leading space leaves nothing
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PanelName(c.name), c.shown) << '"' << c.name << '"';
}

TEST(SidePanels, FramesNotesBoxesNamesAndLabels) {
  Panels p;
  p.ui.state().angler(Angler::Main).name = "Abcde Fghijklmnopqrs";
  DrawSidePanels(p.ui.g());

  // Panels, their black frames 3 in and 2 down, and the cyan notes boxes.
  EXPECT_EQ(p.pixel(0, 0), kGrey);
  EXPECT_EQ(p.pixel(112, 337), kGrey);
  EXPECT_EQ(p.pixel(3, 100), kBlack);
  EXPECT_EQ(p.pixel(109, 335), kBlack);
  EXPECT_EQ(p.pixel(kRight - 109, 100), kBlack);
  EXPECT_EQ(p.pixel(kRight, 337), kGrey);
  EXPECT_EQ(p.pixel(7, 228), kBlack);  // the notes frame, 3 in and 2 down from (4, 226)
  EXPECT_EQ(p.pixel(kRight - 105, 228), kBlack);
  for (int x : {8, 104, kRight - 104, kRight - 8}) {
    EXPECT_EQ(p.pixel(x, 229), kCyan) << x;
    EXPECT_EQ(p.pixel(x, 331), kCyan) << x;
  }
  // The notes frame hugs the box: (7, 228)..(105, 332), grey beyond.
  EXPECT_EQ(p.pixel(105, 230), kBlack);
  EXPECT_EQ(p.pixel(8, 332), kBlack);
  EXPECT_EQ(p.pixel(106, 230), kGrey);
  EXPECT_EQ(p.pixel(8, 333), kGrey);

  EXPECT_TRUE(ShowsText(p, 10, 5, kRed, "Abcde"));
  EXPECT_EQ(p.count(50, 5, 112, 12, kRed), 0);  // nothing after the first word
  EXPECT_TRUE(ShowsText(p, kRight - 102, 5, kRed, "Ora Brisk"));
  EXPECT_TRUE(ShowsText(p, 9, 217, 15, "NOTES:"));
  EXPECT_TRUE(ShowsText(p, kRight - 103, 217, 15, "NOTES:"));
  EXPECT_TRUE(ShowsText(p, 10, 15, kBlack, "Life Jacket"));
  EXPECT_TRUE(ShowsText(p, 10, 125, kBlack, " ON    OFF "));
  EXPECT_TRUE(ShowsText(p, 10, 195, kBlack, "ABOUT \"Wick\""));
  EXPECT_TRUE(ShowsText(p, 10, 205, kBlack, "QUIT"));
  EXPECT_TRUE(ShowsText(p, kRight - 102, 15, kBlack, "Life Jacket"));
  EXPECT_TRUE(ShowsText(p, kRight - 102, 65, kBlack, "Status"));
  EXPECT_TRUE(ShowsText(p, kRight - 102, 80, kGreen, "  Tarnwick"));
  EXPECT_TRUE(ShowsText(p, kRight - 102, 90, kGreen, "Version 1.1"));
}

TEST(SidePanels, AOnePlayerGameNamesThePartnerNoPartner) {
  Panels p;
  p.useDevices(true, '-');
  DrawSidePanels(p.ui.g());
  EXPECT_EQ(p.ui.state().angler(Angler::Partner).name, "NO PARTNER");
  EXPECT_TRUE(ShowsText(p, kRight - 102, 5, kRed, "NO PARTNER"));
}

TEST(SidePanels, TheBezelAndItsButtonsComeFromTheFile) {
  Panels p;
  p.ui.state().screen.mouse.spriteDrawn = true;
  DrawSidePanels(p.ui.g());
  EXPECT_EQ(p.pixel(580, 140), kBlack);  // the recorder's window
  // The raised ON and OFF buttons: white above and left, dark grey below
  // and right, their labels in black on the light grey face.
  for (auto [x1, x2, label] : {std::tuple{549, 577, "ON"}, std::tuple{588, 616, "OFF"}}) {
    SCOPED_TRACE(label);
    EXPECT_EQ(p.pixel(x1 - 1, 190), 15);
    EXPECT_EQ(p.pixel(x1 + 5, 177), 15);
    EXPECT_EQ(p.pixel(x2 + 3, 190), 8);
    EXPECT_EQ(p.pixel(x1 + 5, 203), 8);
    EXPECT_GT(p.count(x1, 180, x2, 200, kBlack), 10);
  }
  EXPECT_TRUE(p.ui.state().screen.mouse.spriteDrawn);  // put back over the panels
}

TEST(SidePanels, WithoutTheBezelFileTheButtonsStayUndrawnAndPlayGoesOn) {
  ScratchDir dir;
  Panels p(dir.path.string());
  p.ui.state().screen.mouse.spriteDrawn = true;
  DrawSidePanels(p.ui.g());
  EXPECT_EQ(p.count(kRight - 108, 100, kRight - 4, 210, kGrey), 105 * 111);
  EXPECT_TRUE(ShowsText(p, kRight - 102, 90, kGreen, "Version 1.1"));
  EXPECT_FALSE(p.ui.state().screen.mouse.spriteDrawn);  // until the mouse moves
}

TEST(SidePanels, ABezelFileShorterThanItsBlockIsAReadError) {
  ScratchDir dir;
  // A block of 10 x 10 pixels needs 4 + 10 * 4 * 2 bytes; this one stops early.
  dir.write(kBezelFile, std::string("\x09\x00\x09\x00", 4) + std::string(30, '\0'));
  Panels p(dir.path.string());
  try {
    DrawSidePanels(p.ui.g());
    FAIL() << "the short bezel was drawn";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, kDiskReadError);
  }
}

// Hot-key letters drawn over their labels, as the keyboard's owner has them.
struct Letter {
  int x, y;
  const char* text;
};
constexpr Letter kMainLetters[] = {{50, 15, "J"}, {50, 75, "F"},  {42, 135, "L"},  {66, 85, "R"},
                                   {66, 95, "B"}, {10, 165, "S"}, {82, 115, "(K)"}};
constexpr Letter kPartnerLetters[] = {{kRight - 62, 15, "J"}, {kRight - 102, 25, "F"},
                                      {kRight - 46, 35, "R"}, {kRight - 46, 45, "B"},
                                      {kRight - 70, 55, "L"}, {kRight - 102, 65, "S"}};
constexpr Letter kAlwaysRed[] = {{18, 25, "N"},  {10, 35, "O"},  {10, 55, "T"}, {10, 65, "P"},
                                 {42, 145, "G"}, {74, 175, "M"}, {34, 195, "U"}};
constexpr Letter kAlwaysGreen[] = {{75, 105, "<F4>"}, {10, 185, "S"}, {10, 205, "Q"}};

TEST(PanelIndicators, HotKeyLettersFollowTheKeyboardsOwner) {
  struct Case {
    bool mainMouse;
    char partner;
    bool mainLetters, partnerLetters;
  };
  const Case cases[] = {
      {true, 'J', true, false},  // mouse and joystick: the keys act for the main player
      {true, 'K', false, true},  // the partner plays on the keyboard
      {false, 'J', true, false}, {false, '-', true, false}, {true, '-', true, false},
      {false, 'K', true, true},  // no mouse: both on the keys, both forms run
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mouse " << c.mainMouse << " partner " << c.partner);
    Panels p;
    p.useDevices(c.mainMouse, c.partner);
    DrawSidePanels(p.ui.g());
    DrawPanelIndicators(p.ui.g());
    for (const Letter& l : kMainLetters)
      EXPECT_EQ(p.inCells(l.x, l.y, int(strlen(l.text)), kRed) > 0, c.mainLetters) << l.text;
    for (const Letter& l : kPartnerLetters)
      EXPECT_EQ(p.inCells(l.x, l.y, 1, kRed) > 0, c.partnerLetters) << l.text;
    for (const Letter& l : kAlwaysRed) EXPECT_GT(p.inCells(l.x, l.y, 1, kRed), 0) << l.text;
    for (const Letter& l : kAlwaysGreen)
      EXPECT_GT(p.inCells(l.x, l.y, int(strlen(l.text)), kGreen), 0) << l.text;
  }
}

TEST(PanelIndicators, TheRedLettersCoverTheirLabelsLetters) {
  Panels p;
  p.useDevices(true, 'J');
  DrawSidePanels(p.ui.g());
  DrawPanelIndicators(p.ui.g());
  EXPECT_TRUE(ShowsText(p, 82, 115, kRed, "(K)"));
  EXPECT_TRUE(ShowsText(p, 75, 105, kGreen, "<F4>"));
  // The label's own black J is hidden under the red one.
  EXPECT_EQ(p.inCells(50, 15, 1, kBlack), 0);
  EXPECT_GT(p.inCells(34, 15, 1, kBlack), 0);
}

// Each indicator's bar, a point of it clear of its label's letters.
struct Bar {
  const char* name;
  int x, y;
};
constexpr Bar kJacket{"jacket", 100, 22}, kAnchor{"anchor", 58, 24}, kTroll{"troll", 100, 54},
    kPaddle{"paddle", 8, 72}, kAeratorOn{"aerator on", 14, 124},
    kAeratorOff{"aerator off", 91, 132}, kSpeed3{"speed 3", 48, 44}, kSpeed4{"speed 4", 73, 52};

TEST(PanelIndicators, YellowBehindWhatIsOnAndGreyBehindTheRest) {
  Panels p;
  GameState& s = p.ui.state();
  DrawSidePanels(p.ui.g());
  Graphics& gfx = p.ui.g().gfx;
  gfx.setFillStyle(kSolidFill, 1);
  gfx.bar(112, 0, kRight - 112, 15);  // whatever the top bar showed before

  s.angler(Angler::Main).jacketOn = true;
  s.angler(Angler::Partner).jacketOn = false;
  s.boat.anchorText = "Down";
  s.boat.outboardRunning = true;
  s.boat.outboardSpeed = 4;
  s.boat.trollingMotorDown = true;
  s.boat.paddleInUse = true;
  s.boat.aeratorOn = true;
  DrawPanelIndicators(p.ui.g());
  for (const Bar& b : {kJacket, kAnchor, kTroll, kPaddle, kAeratorOn, kSpeed4})
    EXPECT_EQ(p.pixel(b.x, b.y), kYellow) << b.name;
  for (const Bar& b : {kAeratorOff, kSpeed3}) EXPECT_EQ(p.pixel(b.x, b.y), kGrey) << b.name;
  EXPECT_EQ(p.pixel(59, 24), kGrey);  // the anchor's bar ends at 58
  EXPECT_TRUE(ShowsText(p, 10, 15, kBlack, "Life Jacket", kYellow));

  // Everything off again: the bars go back to grey, the aerator shows OFF.
  s.angler(Angler::Main).jacketOn = false;
  s.angler(Angler::Partner).jacketOn = true;  // the partner's jacket has no bar
  s.boat.anchorText = "LOST";
  s.boat.outboardRunning = false;
  s.boat.trollingMotorDown = false;
  s.boat.paddleInUse = false;
  s.boat.aeratorOn = false;
  DrawPanelIndicators(p.ui.g());
  for (const Bar& b : {kJacket, kAnchor, kTroll, kPaddle, kAeratorOn, kSpeed4, kSpeed3})
    EXPECT_EQ(p.pixel(b.x, b.y), kGrey) << b.name;
  EXPECT_EQ(p.pixel(kAeratorOff.x, kAeratorOff.y), kYellow);

  // The top bar is cleared to grey and carries its four labels.
  EXPECT_EQ(p.count(112, 0, kRight - 112, 15, 1), 0);
  EXPECT_TRUE(ShowsText(p, 112, 4, kBlack, "TIME1: "));
  EXPECT_TRUE(ShowsText(p, 210, 4, kBlack, "GAS: "));
  EXPECT_TRUE(ShowsText(p, 301, 4, kBlack, "BATT %: "));
  EXPECT_TRUE(ShowsText(p, 430, 4, kBlack, "TIME2: "));
}

TEST(SidePanels, TheDayStartShowsThePanelsComplete) {
  auto run = RunHeadless(kIntoFirstDay);
  ASSERT_TRUE(run->finished);
  // The default setup: the main player on the mouse, the partner on the keys.
  EXPECT_GT(run->countColour(10, 5, 104, 12, kRed), 0);
  EXPECT_GT(run->countColour(kRight - 62, 15, kRight - 55, 22, kRed), 0);
  EXPECT_EQ(run->pixel(91, 132), kYellow);  // the aerator is off
  EXPECT_EQ(run->pixel(548, 190), 15);      // the ON button
  EXPECT_GT(run->countColour(kRight - 102, 80, kRight - 15, 97, kGreen), 0);
}

TEST(StatusLine, SkillLakeAndDayOnAGreyStrip) {
  using enum Skill;
  struct Case {
    Skill skill;
    bool practice;
    const char* text;
  } cases[] = {{Novice, false, "SKILL: NOV"},
               {Intermediate, false, "SKILL: INT"},
               {Professional, false, "SKILL: PRO"},
               {Professional, true, "SKILL: PRAC"}};
  for (const Case& c : cases) {
    TournamentGame t;
    t.state().setup.skill = c.skill;
    t.state().setup.practice = c.practice;
    t.state().tournament.dayNumber = 2;
    DrawStatusLine(t.g());
    const Page& page = t.page();
    ExpectText(page, 2, 340, 8, c.text);
    ExpectText(page, 100, 340, 4, "GLASSWATER RESERVOIR");
    ExpectText(page, 300, 340, 8, "DAY: 2");
    EXPECT_EQ(page[336][0], 7);
    EXPECT_EQ(page[349][639], 7);
    EXPECT_EQ(page[335][0], 0);  // the strip starts 13 rows above the bottom
  }
}

}  // namespace
}  // namespace tw::testing
