// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "shell/about_box.h"

#include <cctype>

#include "ui/draw_kit.h"
#include "ui/input.h"
#include "ui/pointers.h"

namespace tw {

namespace {

constexpr int kBlue = 1, kRed = 4, kLightGrey = 7;
constexpr int kInputPollMs = 20;

constexpr int kAboutX1 = 1, kAboutY1 = 0, kAboutX2 = 318, kAboutY2 = 260;
constexpr int kAboutTextX = 10, kAboutFirstY = 15, kAboutStep = 10;

// Until a key (kept upper-cased in LastKey), a mouse button or a joystick
// button; the sprite follows the mouse meanwhile.
void WaitForAboutInput(Game& g) {
  GameState& s = g.state;
  MouseState& m = s.screen.mouse;
  for (;;) {
    if (g.platform.keyPressed()) {
      s.screen.lastKey = static_cast<uint8_t>(std::toupper(ReadKey(g)));
      return;
    }
    if (s.setup.mainUsesMouse) {
      const MouseReading r = g.platform.mouseRead();
      m.buttonsNow = r.buttons;
      m.read = {r.x, r.y};
      if (r.x != m.sprite.x || r.y != m.sprite.y)
        MoveSprite(g, r.x, r.y, m.sprite.x, m.sprite.y, kArrowShape);
      if (m.buttonsNow != 0) return;
    }
    if (s.setup.partnerUsesJoystick) {
      PollJoystick(g);
      if (s.screen.joystick.buttonsNow != 0) return;
    }
    IdleForInput(g, kInputPollMs);
  }
}

// The buttons held now count as already seen, so the main loop takes the
// press that closed a screen for no command of its own.
void TakeButtonsAsSeen(Game& g) {
  ScreenState& sc = g.state.screen;
  if (g.state.setup.mainUsesMouse)
    sc.mouse.buttonsNow = sc.mouse.buttonsBefore = g.platform.mouseRead().buttons;
  if (g.state.setup.partnerUsesJoystick)
    sc.joystick.buttonsNow = sc.joystick.buttonsBefore = g.platform.joystickButtons();
}

}  // namespace

const std::array<std::string_view, kAboutLines> kAboutText = {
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

void ShowAbout(Game& g) {
  GameState& s = g.state;
  Graphics& gfx = g.gfx;
  HideAllPointers(g);
  const Block under = gfx.getImage(kAboutX1, kAboutY1, kAboutX2, kAboutY2);
  FramedBox(g, kAboutX1, kAboutY1, kAboutX2, kAboutY2, kLightGrey, kBlue);
  gfx.setTextStyle(kDefaultFont, 0, 1);
  gfx.setTextJustify(kLeftText, kTopText);
  WriteAt(gfx, 10, 5, kRed, "About Tarnwick....");
  for (int i = 0; i < kAboutLines; ++i)
    WriteAt(gfx, kAboutTextX, kAboutFirstY + kAboutStep * i, kBlue, kAboutText[i]);
  WriteAt(gfx, 10, 245, kRed, "Press any key to continue...");

  DrawAllPointers(g);
  FlushKeyboard(g);
  AwaitPointerRelease(g);  // also clears the button states
  s.screen.lastKey = 0;
  WaitForAboutInput(g);

  HideAllPointers(g);
  gfx.putImage(kAboutX1, kAboutY1, under, kCopyPut);
  DrawAllPointers(g);
  FlushKeyboard(g);
  TakeButtonsAsSeen(g);
}

}  // namespace tw
