// Part of Tarnwick, under the MIT licence (see LICENSE).
// The input services: hit test, mouse sprite, crosshair, cursor marks,
// the wait for any input, the devices' set-up and the joystick calibration.
#include "ui/input.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "scripted_game.h"
#include "ui/calibration.h"
#include "ui/pointers.h"

namespace tw::testing {
namespace {

// Both corners are included, here and in CountColour, so a span from 40 to 60 is 21 pixels wide;
// the expected counts rely on this.
void Fill(ScriptedUi& ui, int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) ui.g().gfx.putPixel(x, y, colour);
}

int CountColour(ScriptedUi& ui, int x1, int y1, int x2, int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += ui.pixel(x, y) == colour;
  return n;
}

// HitTest answers with the rectangle's place in the table counted from 1, and 0 for none. The four
// numbers are left, right, top and bottom, so the first rectangle covers x 10 to 20 and y 30 to
// 40.
TEST(HitTest, BordersAreInsideAndTheFirstMatchWins) {
  // The second rectangle lies within the first; the third overlaps the
  // first's bottom-right corner.
  const HitRect table[] = {{10, 20, 30, 40}, {12, 14, 32, 34}, {20, 25, 40, 45}};
  struct Case {
    int x, y, count, expected;
  };
  const Case cases[] = {
      {10, 30, 3, 1}, {20, 30, 3, 1},  {10, 40, 3, 1}, {20, 40, 3, 1},  // the four corners
      {9, 30, 3, 0},  {21, 35, 3, 0},  {15, 29, 3, 0}, {15, 41, 3, 0},  // one pixel out
      {13, 33, 3, 1},                   // in both 1 and 2: the first wins
      {25, 45, 3, 3}, {21, 41, 3, 3},   // only in 3
      {13, 33, 0, 0}, {13, 33, -1, 0},  // an empty table hits nothing
      {21, 41, 2, 0},                   // rectangles beyond count are not looked at
  };
  for (const Case& c : cases)
    EXPECT_EQ(HitTest(c.x, c.y, c.count, table), c.expected)
        << c.x << "," << c.y << " of " << c.count;
}

TEST(MouseSprite, BothShapesAreDrawnPixelForPixel) {
  // "." keeps the screen, a hexadecimal digit is the pixel's colour.
  // clang-format off
  const std::array<std::string, 16> hand = {
      "88..........",
      "8f8.........",
      "8ff8........",
      ".8ff8.......",
      "..8ff8......",
      "..88ff8.....",
      ".8ff8ff8....",
      "8f7f1fff8...",
      "88871ffff8..",
      "8ff1ff77f8..",
      ".8fff777778.",
      "..8777777718",
      "...887777118",
      ".....8888118",
      "......88778.",
      ".......888..",
  };
  const std::array<std::string, 16> arrow = {
      "8...........",
      "88..........",
      "8f8.........",
      "8ff8........",
      "8fff8.......",
      "8ffff8......",
      "8fffff8.....",
      "8ffffff8....",
      "8ffff.......",
      "8f.ff.......",
      "8...ff......",
      "....ff......",
      ".....ff.....",
      ".....ff.....",
      "......ff....",
      "......ff....",
  };
  // clang-format on
  constexpr int kBackground = 5, x0 = 200, y0 = 100;
  for (int shape : {kHandShape, kArrowShape}) {
    SCOPED_TRACE(shape);
    const auto& rows = shape == kHandShape ? hand : arrow;
    ScriptedUi ui;
    // Neither shape uses colour 5, so a pixel still in that colour is one the sprite left alone.
    // The filled block reaches at least four pixels beyond the sprite on each side, so that stray
    // pixels beside it show up in the count.
    Fill(ui, x0 - 4, y0 - 4, x0 + 20, y0 + 20, kBackground);
    DrawSprite(ui.g(), x0, y0, shape);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // Only the first 12 bytes of a row are drawn.
        const char c = x < 12 ? rows[y][x] : '.';
        const int expected = c == '.' ? kBackground : std::stoi(std::string(1, c), nullptr, 16);
        ASSERT_EQ(ui.pixel(x0 + x, y0 + y), expected) << "row " << y + 1 << ", column " << x + 1;
      }
    int opaque = 0;
    for (const std::string& row : rows)
      for (char c : row) opaque += c != '.';
    // Nothing is drawn around the sprite's block.
    EXPECT_EQ(CountColour(ui, x0 - 4, y0 - 4, x0 + 20, y0 + 20, kBackground), 25 * 25 - opaque);
    HideSprite(ui.g());
    EXPECT_EQ(CountColour(ui, x0 - 4, y0 - 4, x0 + 20, y0 + 20, kBackground), 25 * 25);
    EXPECT_FALSE(ui.state().screen.mouse.spriteDrawn);
  }
}

TEST(MouseSprite, MovingPutsTheScreenBackWhereItWas) {
  ScriptedUi ui;
  Fill(ui, 100, 100, 160, 160, 6);
  DrawSprite(ui.g(), 110, 110, kArrowShape);
  MoveSprite(ui.g(), 130, 140, 110, 110, kHandShape);
  EXPECT_EQ(CountColour(ui, 100, 100, 129, 139, 6), 30 * 40);  // the old place is clean
  EXPECT_EQ(ui.pixel(130, 140), 8);
  EXPECT_EQ(ui.state().screen.mouse.shape, kHandShape);
}

// The shape depends on x alone, and 115 is the first column that gets the arrow; 628 is as far
// right as the set-up lets the mouse go.
TEST(MouseSprite, TheHandShowsLeftOfTheMapEdge) {
  EXPECT_EQ(MouseShapeAt(0), kHandShape);
  EXPECT_EQ(MouseShapeAt(114), kHandShape);
  EXPECT_EQ(MouseShapeAt(115), kArrowShape);
  EXPECT_EQ(MouseShapeAt(628), kArrowShape);
}

// The drawn place is held to x 14 to 630 and y 14 to 340, so (700, -20) is drawn at (630, 14)
// while the stored x stays 700.
TEST(Crosshair, IsDrawnInsideTheClampButKeepsItsPosition) {
  struct Case {
    Point position, drawnAt;
  };
  const Case cases[] = {
      {{5, 100}, {14, 100}},
      {{300, 200}, {300, 200}},
      {{700, -20}, {630, 14}},
      {{14, 341}, {14, 340}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.position.x) + "," + std::to_string(c.position.y));
    ScriptedUi ui;
    Fill(ui, 0, 0, 639, 349, 2);
    ui.state().screen.joystick.crosshair = c.position;
    DrawCrosshair(ui.g());
    const Point d = c.drawnAt;
    EXPECT_EQ(CountColour(ui, d.x - 4, d.y, d.x + 4, d.y, 15), 9);
    EXPECT_EQ(CountColour(ui, d.x, d.y - 4, d.x, d.y + 4, 15), 9);
    // Two arms of nine pixels share the centre: 9 + 9 - 1 = 17.
    EXPECT_EQ(CountColour(ui, 0, 0, 639, 349, 15), 17);  // nothing else
    EXPECT_EQ(ui.state().screen.joystick.crosshair.x, c.position.x);
    HideCrosshair(ui.g());
    EXPECT_EQ(CountColour(ui, 0, 0, 639, 349, 2), 640 * 350);
  }
}

// Six pixels on one axis are enough, and then both axes are taken over: a move of (5, 6) puts the
// crosshair at (305, 206), though the 5 alone would be ignored.
TEST(Crosshair, FollowsOnlyMovesOfSixPixelsOrMore) {
  struct Case {
    int dx, dy;
    bool moves;
  };
  const Case cases[] = {
      {0, 0, false}, {5, 5, false}, {-5, 5, false}, {5, -5, false},
      {6, 0, true},  {0, -6, true}, {5, 6, true},   {-6, -6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    ScriptedUi ui;
    JoystickState& j = ui.state().screen.joystick;
    j.scaleX = j.scaleY = 1.0;
    j.offsetX = j.offsetY = 0;
    j.crosshair = {300, 200};
    DrawCrosshair(ui.g());
    ui.platform->joystick.present = true;
    ui.platform->joystick.rawX = 300 + c.dx;
    ui.platform->joystick.rawY = 200 + c.dy;
    // Taken after the crosshair is drawn, so the comparison shows only whether the poll itself
    // touched the screen. A small move must not redraw anything.
    const uint64_t changes = ui.platform->fb.changeCount;
    PollJoystick(ui.g());
    EXPECT_EQ(ui.platform->fb.changeCount != changes, c.moves);
    EXPECT_EQ(j.crosshair.x, c.moves ? 300 + c.dx : 300);
    EXPECT_EQ(j.crosshair.y, c.moves ? 200 + c.dy : 200);
    EXPECT_TRUE(j.crosshairDrawn);
  }
}

TEST(Crosshair, ScalesAndOffsetsTheRawReading) {
  ScriptedUi ui;
  ui.platform->joystick.present = true;
  ui.platform->joystick.rawX = 107;  // 321 - 10
  ui.platform->joystick.rawY = 111;  // 177.6 rounds to 178, less 10
  ui.platform->joystick.buttons = 4;
  PollJoystick(ui.g());
  const JoystickState& j = ui.state().screen.joystick;
  EXPECT_EQ(j.crosshair.x, 311);
  EXPECT_EQ(j.crosshair.y, 168);
  EXPECT_EQ(j.buttonsNow, 4);
}

TEST(CursorMarks, AYellowCrossOverASavedBlock) {
  ScriptedUi ui;
  Fill(ui, 40, 50, 60, 70, 1);
  ui.g().angler(Angler::Main).cursor = {50, 60};
  DrawMainMark(ui.g());
  EXPECT_EQ(CountColour(ui, 47, 60, 53, 60, 14), 7);
  EXPECT_EQ(CountColour(ui, 50, 57, 50, 63, 14), 7);
  EXPECT_EQ(CountColour(ui, 40, 50, 60, 70, 14), 13);
  HideMainMark(ui.g());
  EXPECT_EQ(CountColour(ui, 40, 50, 60, 70, 1), 21 * 21);
  HideMainMark(ui.g());  // hiding again leaves the screen alone
  // A stale saved block would show here: if the next call pasted it once more, the 9 would be
  // overwritten with background.
  ui.g().gfx.putPixel(50, 60, 9);
  HideMainMark(ui.g());
  EXPECT_EQ(ui.pixel(50, 60), 9);
}

// The mark covers x 98 to 104 and y 101 to 107, partly beneath the sprite at (100, 100). The
// sprite has to come off before the mark is drawn and go back afterwards, or the mark's saved
// block would hold sprite pixels instead of background.
TEST(CursorMarks, ThePartnersMarkStaysUnderTheMouseSprite) {
  ScriptedUi ui;
  Fill(ui, 80, 80, 140, 140, 1);
  DrawSprite(ui.g(), 100, 100, kHandShape);
  ui.g().angler(Angler::Partner).cursor = {101, 104};
  DrawPartnerMark(ui.g());
  const MouseState& m = ui.state().screen.mouse;
  EXPECT_TRUE(m.spriteDrawn);
  EXPECT_EQ(m.shape, kArrowShape);    // put back as the arrow
  // The two shapes can be told apart here: the fifth row of the arrow has white in its second
  // column, where the hand is clear and the mark would show.
  EXPECT_EQ(ui.pixel(101, 104), 15);  // the arrow's white over the mark
  EXPECT_EQ(ui.pixel(98, 104), 14);   // the mark where the sprite is clear
  HidePartnerMark(ui.g());
  EXPECT_EQ(CountColour(ui, 80, 80, 140, 140, 14), 0);
  EXPECT_TRUE(m.spriteDrawn);
  HideSprite(ui.g());
  EXPECT_EQ(CountColour(ui, 80, 80, 140, 140, 1), 61 * 61);
}

TEST(WaitForInput, APressEndsTheWaitOnlyWhenItIsLetGo) {
  struct Case {
    std::string script;
    bool joystick;
  };
  const Case cases[] = {
      {"hold left\nwait 5000\nrelease left\n", false},
      {"hold right\nwait 5000\nrelease right\n", false},
      {"joy 100 100\njoypress 2\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ScriptedUi ui(c.script);
    ui.state().setup.mainUsesMouse = !c.joystick;
    ui.state().setup.partnerUsesJoystick = c.joystick;
    // A key that no script line types: if it is still there afterwards, the wait ended without
    // reading the keyboard.
    ui.state().screen.lastKey = 'q';
    WaitForInput(ui.g());
    // The release is the script's last step in the mouse cases, so a used-up script shows that the
    // press alone did not end the wait.
    EXPECT_TRUE(ui.backend->scriptUsedUp());
    if (!c.joystick) {
      EXPECT_GE(ui.now(), 5000u);
    }
    EXPECT_EQ(ui.platform->mouse.buttons, 0);
    EXPECT_EQ(ui.platform->joystick.buttons, 0);
    EXPECT_EQ(ui.state().screen.lastKey, 'q');  // no key was read
    EXPECT_FALSE(ui.state().screen.escPressed);
  }
}

// escPressed follows from lastKey when the wait ends, and a click leaves lastKey as it was. An old
// 27 therefore counts as ESC again, unless a new key such as n replaces it.
TEST(WaitForInput, EscInLastKeyCountsAgain) {
  struct Case {
    uint8_t lastKeyBefore;
    std::string script;
    uint8_t lastKey;
    bool esc;
  };
  const Case cases[] = {
      {27, "click 300 200\n", 27, true},  // an ESC from before, ended by a click
      {'a', "click 300 200\n", 'a', false},
      {'a', "key Esc\n", 27, true},
      {27, "key n\n", 'n', false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ScriptedUi ui(c.script);
    ui.state().screen.lastKey = c.lastKeyBefore;
    // Set to the opposite of what is expected, so the check passes only if the call really writes
    // the flag, in the true cases and in the false ones.
    ui.state().screen.escPressed = !c.esc;
    WaitForInput(ui.g());
    EXPECT_EQ(ui.state().screen.lastKey, c.lastKey);
    EXPECT_EQ(ui.state().screen.escPressed, c.esc);
  }
}

// An x outside the allowed range is moved well inside and not just to the border: 50 becomes 112
// and 700 becomes 527, while 639 itself is allowed and stays.
TEST(PointerDevices, SetUpStartsTheCrosshairFromTheRawReading) {
  struct Case {
    JoystickReading raw;
    bool present;
    Point crosshair;
  };
  const Case cases[] = {
      {{0, 0}, false, {-1, -1}},      {{200, 100}, true, {200, 100}},
      {{50, 5}, true, {112, 8}},       // off the left panel and the top
      {{700, 400}, true, {527, 335}},  // beyond the right edge: 639 - 112
      {{639, 335}, true, {639, 335}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.raw.x) + "," + std::to_string(c.raw.y));
    ScriptedUi ui;
    ui.platform->joystick.present = c.present;
    ui.platform->joystick.rawX = c.raw.x;
    ui.platform->joystick.rawY = c.raw.y;
    // No case with a joystick expects this place, so it shows whether the set-up wrote the
    // crosshair; without a joystick it must stay.
    ui.state().screen.joystick.crosshair = {-1, -1};
    SetUpPointerDevices(ui.g());
    const JoystickState& j = ui.state().screen.joystick;
    EXPECT_EQ(j.present, c.present);
    EXPECT_EQ(j.crosshair.x, c.crosshair.x);
    EXPECT_EQ(j.crosshair.y, c.crosshair.y);
  }
}

TEST(PointerDevices, SetUpPlacesTheMouseAndKeepsItOnTheScreen) {
  ScriptedUi ui;
  ui.state().screen.mouse.buttonsBefore = 1;
  SetUpPointerDevices(ui.g());
  const MouseState& m = ui.state().screen.mouse;
  EXPECT_TRUE(ui.state().setup.mouseDriverPresent);
  EXPECT_EQ(m.sprite.x, 115);
  EXPECT_EQ(m.sprite.y, 16);
  EXPECT_EQ(m.buttonsBefore, 0);
  MouseReading r = ui.platform->mouseRead();
  EXPECT_EQ(r.x, 115);
  EXPECT_EQ(r.y, 16);
  // The whole sprite stays on the screen and off the top bar.
  ui.platform->mouseSetPosition(1000, -5);
  r = ui.platform->mouseRead();
  // The sprite draws 12 columns and 16 rows: 628 + 12 = 640 and, for the lower limit, 334 + 16 =
  // 350, the size of the screen.
  EXPECT_EQ(r.x, 628);
  EXPECT_EQ(r.y, 16);
  ui.platform->mouseSetPosition(-5, 1000);
  r = ui.platform->mouseRead();
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 334);
}

// Enter confirms each corner. At the upper left an axis that is off 14 gets the difference as its
// new offset, 15 - 14 = 1, and one that stands on 14 keeps its old offset. At the lower right the
// scales become 630 and 340 divided by the readings. ESC keeps whatever has not been set yet.
TEST(Calibration, TakesOffsetsAtTheUpperLeftAndScalesAtTheLowerRight) {
  struct Case {
    const char* what;
    std::string script;
    bool partnerUsesJoystick;
    Point crosshairBefore;
    int offsetX, offsetY;
    double scaleX, scaleY;
  };
  const Case cases[] = {
      // The upper left reads (15, 14): only x is off. At scale 1 the lower
      // right reads (200 - 1, 210 - 10).
      {"a whole calibration",
       "joy 10 15\nkey Enter\njoy 200 210\nkey Enter\nkey Enter\n",
       true,
       {200, 200},
       1,
       10,
       630.0 / 199,
       340.0 / 200},
      // The lower right reads x = 10 - 10 = 0: the old x scale stays.
      {"a zero reading",
       "joy 8 12\nkey Enter\njoy 10 120\nkey Enter\nkey Enter\n",
       true,
       {14, 14},
       10,
       10,
       2.5,
       340.0 / 110},
      {"ESC at the upper left", "joy 10 15\nkey Esc\n", true, {200, 200}, 10, 10, 2.5, 1.6},
      {"ESC at the lower right",
       "joy 10 15\nkey Enter\njoy 200 210\nkey Esc\n",
       true,
       {200, 200},
       1,
       10,
       2.5,
       1.6},
      // A second key typed at the upper left ends it after the offsets.
      {"a key typed ahead", "joy 10 15\nkey Enter\nkey x\n", true, {200, 200}, 1, 10, 2.5, 1.6},
      {"no joystick in play", "key Enter\n", false, {200, 200}, 10, 10, 2.5, 1.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedUi ui(c.script);
    GameState& s = ui.state();
    s.setup.mainUsesMouse = false;
    s.setup.partnerUsesJoystick = c.partnerUsesJoystick;
    // With these scales and an offset of 10 the raw (10, 15) gives 25 - 10 = 15 and 24 - 10 = 14,
    // the place the first case starts from.
    s.screen.joystick.scaleX = 2.5;
    s.screen.joystick.scaleY = 1.6;
    // The start matters in the zero reading case: raw (8, 12) gives (10, 9), less than six pixels
    // from (14, 14) on both axes, so the crosshair stays put and both offsets remain 10.
    s.screen.joystick.crosshair = c.crosshairBefore;
    CalibrateJoystick(ui.g());
    EXPECT_TRUE(ui.backend->scriptUsedUp());
    const JoystickState& j = s.screen.joystick;
    EXPECT_EQ(j.offsetX, c.offsetX);
    EXPECT_EQ(j.offsetY, c.offsetY);
    EXPECT_DOUBLE_EQ(j.scaleX, c.scaleX);
    EXPECT_DOUBLE_EQ(j.scaleY, c.scaleY);
    // A key typed ahead must be consumed as well, or the next screen would read it as its answer.
    EXPECT_FALSE(ui.platform->keyPressed());
  }
}

}  // namespace
}  // namespace tw::testing
