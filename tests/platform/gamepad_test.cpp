// Part of Tarnwick, under the MIT licence (see LICENSE).
// What the gamepads do to the devices the game reads: each button in each
// place for each role, the stick moving the pointer with time, held buttons
// repeating, the name entry, and pads coming and going.
#include "platform/gamepad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keycodes.h"

namespace tw {
namespace {

using B = PadButton;

struct Devices {
  KeyBuffer keys;
  MouseDevice mouse;
  JoystickDevice joystick;
  Gamepads pads{keys, mouse, joystick};

  Devices() {
    mouse.moveTo(300, 200);
    pads.connect(0, true);
    pads.connect(1, true);
  }
  std::vector<uint8_t> takeKeys() {
    std::vector<uint8_t> bytes(keys.bytes.begin(), keys.bytes.end());
    keys.clear();
    return bytes;
  }
};

PadContext Context(PadScreen screen, bool mouse = true, bool partnerJoystick = false) {
  return {mouse, partnerJoystick, screen};
}

std::vector<uint8_t> Ext(uint8_t scan) { return {0, scan}; }

TEST(GamepadTable, EachButtonPlaysWhatItsPlaceAndRoleAsk) {
  struct Case {
    const char* name;
    PadContext context;
    int pad;
    B button;
    std::vector<uint8_t> keys;  // the bytes it types
    int mouseButtons = 0;       // held while the button is
    int stickButtons = 0;       // the joystick's, likewise
    int mouseX = 300, mouseY = 200;
  };
  const PadContext lakeMouse = Context(PadScreen::Lake);
  const PadContext lakeKeys = Context(PadScreen::Lake, false);
  const PadContext menu = Context(PadScreen::Menu);
  const PadContext menuKeys = Context(PadScreen::Menu, false);
  const PadContext question = Context(PadScreen::Question);
  const PadContext withStick = Context(PadScreen::Lake, true, true);
  const Case cases[] = {
      // On the lake with the mouse.
      {"mouse: A is the left button", lakeMouse, 0, B::A, {}, 1},
      {"mouse: B is the right button", lakeMouse, 0, B::B, {}, 2},
      {"mouse: X clicks Select Rod", lakeMouse, 0, B::X, {}, 1, 0, 57, 89},
      {"mouse: Y clicks Tackle Box", lakeMouse, 0, B::Y, {}, 1, 0, 57, 99},
      {"mouse: Back clicks Chk Livewell", lakeMouse, 0, B::Back, {}, 1, 0, 57, 139},
      {"mouse: up drives ahead", lakeMouse, 0, B::DpadUp, {'w'}},
      {"mouse: down drives back", lakeMouse, 0, B::DpadDown, {'x'}},
      {"mouse: left", lakeMouse, 0, B::DpadLeft, {'a'}},
      {"mouse: right", lakeMouse, 0, B::DpadRight, {'d'}},
      {"mouse: left shoulder is Ins", lakeMouse, 0, B::LeftShoulder, Ext(scan::kIns)},
      {"mouse: right shoulder is Del", lakeMouse, 0, B::RightShoulder, Ext(scan::kDel)},
      {"mouse: left trigger turns", lakeMouse, 0, B::LeftTrigger, Ext(scan::kCtrlLeft)},
      {"mouse: right trigger turns", lakeMouse, 0, B::RightTrigger, Ext(scan::kCtrlRight)},
      {"mouse: the stick pressed weighs in", lakeMouse, 0, B::LeftStick, Ext(scan::kAltW)},
      {"mouse: Start types nothing", lakeMouse, 0, B::Start, {}},
      // On the lake with the keyboard.
      {"keys: A is Space", lakeKeys, 0, B::A, {' '}},
      {"keys: B is Esc", lakeKeys, 0, B::B, {27}},
      {"keys: X is F9", lakeKeys, 0, B::X, Ext(scan::kF9)},
      {"keys: Y is F10", lakeKeys, 0, B::Y, Ext(scan::kF10)},
      {"keys: Back is F3", lakeKeys, 0, B::Back, Ext(scan::kF3)},
      {"keys: up drives ahead", lakeKeys, 0, B::DpadUp, {'w'}},
      {"keys: left shoulder is Ins", lakeKeys, 0, B::LeftShoulder, Ext(scan::kIns)},
      // Menus and lists, with either device.
      {"menu: up", menu, 0, B::DpadUp, Ext(scan::kUp)},
      {"menu: down", menuKeys, 0, B::DpadDown, Ext(scan::kDown)},
      {"menu: left", menu, 0, B::DpadLeft, Ext(scan::kLeft)},
      {"menu: right", menuKeys, 0, B::DpadRight, Ext(scan::kRight)},
      {"menu: A is Enter", menu, 0, B::A, {13}},
      {"menu: B is Esc", menuKeys, 0, B::B, {27}},
      {"menu: X does nothing", menu, 0, B::X, {}},
      {"menu: shoulders do nothing", menu, 0, B::LeftShoulder, {}},
      // A question.
      {"question: A says yes", question, 0, B::A, {'y'}},
      {"question: B says no", question, 0, B::B, {'n'}},
      // The second pad plays nothing unless the first is the partner's joystick.
      {"second pad alone: nothing", lakeMouse, 1, B::A, {}},
      {"second pad alone: no key", lakeKeys, 1, B::DpadUp, {}},
      // With the partner on the joystick, pad 1 is the joystick ...
      {"joystick: A is button 1", withStick, 0, B::A, {}, 0, 1},
      {"joystick: B is button 2", withStick, 0, B::B, {}, 0, 2},
      {"joystick: X is button 3", withStick, 0, B::X, {}, 0, 4},
      {"joystick: Y is button 4", withStick, 0, B::Y, {}, 0, 8},
      {"joystick: the d-pad does nothing", withStick, 0, B::DpadUp, {}},
      // ... and pad 2 the main player.
      {"pad 2: A is the left button", withStick, 1, B::A, {}, 1},
      {"pad 2: up drives", withStick, 1, B::DpadUp, {'w'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Devices d;
    d.pads.setContext(c.context);
    d.pads.press(c.pad, c.button, 1000);
    EXPECT_EQ(d.takeKeys(), c.keys);
    EXPECT_EQ(d.mouse.buttons, c.mouseButtons);
    EXPECT_EQ(d.joystick.buttons, c.stickButtons);
    EXPECT_EQ(d.mouse.x, c.mouseX);
    EXPECT_EQ(d.mouse.y, c.mouseY);
    // The release lets go of everything and types nothing more; a click on
    // the panel puts the pointer back.
    d.pads.release(c.pad, c.button, 1001);
    EXPECT_TRUE(d.keys.empty());
    EXPECT_EQ(d.mouse.buttons, 0);
    EXPECT_EQ(d.joystick.buttons, 0);
    EXPECT_EQ(d.mouse.x, 300);
    EXPECT_EQ(d.mouse.y, 200);
  }
}

TEST(GamepadTable, ButtonNamesReadBothWays) {
  for (int i = 0; i < kPadButtonCount; ++i) {
    const B b = static_cast<B>(i);
    EXPECT_EQ(PadButtonNamed(PadButtonName(b)), b) << i;
  }
  EXPECT_EQ(PadButtonNamed("LeftShoulder"), B::LeftShoulder);
  EXPECT_FALSE(PadButtonNamed("z").has_value());
  EXPECT_FALSE(PadButtonNamed("").has_value());
}

TEST(GamepadTable, TheDpadDrivesEightWaysAndTheStickPointsEightWays) {
  auto held = [](std::initializer_list<B> buttons) {
    unsigned mask = 0;
    for (B b : buttons) mask |= 1u << static_cast<unsigned>(b);
    return mask;
  };
  EXPECT_EQ(DriveKeyFor(held({B::DpadUp, B::DpadLeft})), 'q');
  EXPECT_EQ(DriveKeyFor(held({B::DpadUp, B::DpadRight})), 'e');
  EXPECT_EQ(DriveKeyFor(held({B::DpadDown, B::DpadLeft})), 'z');
  EXPECT_EQ(DriveKeyFor(held({B::DpadDown, B::DpadRight})), 'c');
  EXPECT_EQ(DriveKeyFor(held({B::DpadUp, B::DpadDown})), 0);  // they cancel
  EXPECT_EQ(DriveKeyFor(0), 0);

  struct Case {
    int x, y;
    uint8_t key;
  };
  const Case sticks[] = {
      {32767, 0, scan::kRight},
      {-32768, 0, scan::kLeft},
      {0, -32768, scan::kUp},
      {0, 32767, scan::kDown},
      {-30000, -30000, scan::kHome},
      {30000, -30000, scan::kPgUp},
      {-30000, 30000, scan::kEnd},
      {30000, 30000, scan::kPgDn},
      {30000, -10000, scan::kRight},
      {30000, -14000, scan::kPgUp},
      {5000, 5000, 0},  // inside the dead zone
  };
  for (const Case& c : sticks) EXPECT_EQ(PointerKeyFor(c.x, c.y), c.key) << c.x << "," << c.y;
}

TEST(Gamepads, TheSecondDpadButtonHeldTurnsTheDriveDiagonal) {
  Devices d;
  d.pads.setContext(Context(PadScreen::Lake));
  d.pads.press(0, B::DpadUp, 0);
  d.pads.press(0, B::DpadLeft, 10);
  EXPECT_EQ(d.takeKeys(), (std::vector<uint8_t>{'w', 'q'}));
}

TEST(Gamepads, AHeldKeyRepeatsOnlyWhenTheGameHasTakenTheLastOne) {
  Devices d;
  d.pads.setContext(Context(PadScreen::Lake));
  d.pads.press(0, B::DpadRight, 0);
  d.takeKeys();
  d.pads.update(Gamepads::kRepeatDelayMs - 1);
  EXPECT_TRUE(d.keys.empty());
  d.pads.update(Gamepads::kRepeatDelayMs);
  EXPECT_EQ(d.takeKeys(), std::vector<uint8_t>{'d'});
  // Not taken: nothing piles up behind it.
  d.pads.update(Gamepads::kRepeatDelayMs + Gamepads::kRepeatEveryMs);
  d.pads.update(Gamepads::kRepeatDelayMs + 5 * Gamepads::kRepeatEveryMs);
  EXPECT_EQ(d.keys.keyCount(), 1);
  d.takeKeys();
  d.pads.release(0, B::DpadRight, 2000);
  d.pads.update(5000);
  EXPECT_TRUE(d.keys.empty());
  // A does not repeat.
  d.pads.press(0, B::DpadUp, 6000);
  d.pads.release(0, B::DpadUp, 6001);
  d.takeKeys();
  d.pads.setContext(Context(PadScreen::Lake, false));
  d.pads.press(0, B::A, 7000);
  d.takeKeys();
  d.pads.update(9000);
  EXPECT_TRUE(d.keys.empty());
}

TEST(Gamepads, AReleaseUndoesItsPressWhereverTheGameWentMeanwhile) {
  Devices d;
  d.pads.setContext(Context(PadScreen::Lake));
  d.pads.press(0, B::X, 0);  // the rod box opens: a list
  d.pads.setContext(Context(PadScreen::Menu));
  EXPECT_EQ(d.mouse.buttons, 1);
  d.pads.release(0, B::X, 5);
  EXPECT_EQ(d.mouse.buttons, 0);
  EXPECT_EQ(d.mouse.x, 300);
  EXPECT_TRUE(d.keys.empty());
}

// The pointer's place after the stick has been held at (x, y) from 0 to ms,
// the platform looking every `step` ms.
MouseDevice PointerAfter(int x, int y, uint64_t ms, uint64_t step = 1) {
  Devices d;
  d.mouse.moveTo(0, 175);
  d.pads.setContext(Context(PadScreen::Lake));
  d.pads.setStick(0, x, y, 0);
  for (uint64_t t = step; t <= ms; t += step) d.pads.update(t);
  return d.mouse;
}

TEST(Gamepads, TheStickMovesTheMousePointerWithTime) {
  // Nothing moves without time passing.
  EXPECT_EQ(PointerAfter(32767, 0, 0).x, 0);
  // Full tilt crosses the screen within about a second ...
  EXPECT_EQ(PointerAfter(32767, 0, 1200).x, 639);
  EXPECT_GT(PointerAfter(32767, 0, 1000).x, 450);
  // ... and gathers speed as it is held: the second half second goes further.
  const int half = PointerAfter(32767, 0, 500).x;
  EXPECT_GT(PointerAfter(32767, 0, 1000).x - half, half);
  // A small push creeps for a fine aim: a second moves it a few pixels.
  const int creep = PointerAfter(11000, 0, 1000).x;
  EXPECT_GT(creep, 0);
  EXPECT_LT(creep, 8);
  // Inside the dead zone it stays.
  EXPECT_EQ(PointerAfter(6000, 0, 1000).x, 0);
  // Up and left go the other way, and the game's range holds it.
  EXPECT_EQ(PointerAfter(0, -32768, 2000).y, 0);
  // How often the platform looks hardly changes where it gets to.
  EXPECT_NEAR(PointerAfter(32767, 0, 600, 1).x, PointerAfter(32767, 0, 600, 20).x, 3);
}

TEST(Gamepads, ThePointerGoesOnFromWhereTheGamePutIt) {
  Devices d;
  d.pads.setContext(Context(PadScreen::Lake));
  d.pads.setStick(0, 32767, 0, 0);
  d.pads.update(200);
  d.mouse.moveTo(100, 100);  // the game sets the mouse
  d.pads.update(210);
  EXPECT_GT(d.mouse.x, 100);
  EXPECT_LT(d.mouse.x, 110);
  EXPECT_EQ(d.mouse.y, 100);
}

TEST(Gamepads, OnTheKeyboardTheStickTypesPointerKeysFasterTheFurtherItLeans) {
  auto keysIn = [](int x, int y, uint64_t ms) {
    Devices d;
    d.pads.setContext(Context(PadScreen::Lake, false));
    d.pads.setStick(0, x, y, 0);
    std::vector<uint8_t> typed;
    for (uint64_t t = 0; t <= ms; ++t) {
      d.pads.update(t);
      for (uint8_t b : d.takeKeys()) typed.push_back(b);  // the game takes each at once
    }
    return typed;
  };
  const std::vector<uint8_t> full = keysIn(-32768, -32768, 100);
  ASSERT_FALSE(full.empty());
  for (size_t i = 0; i < full.size(); i += 2) EXPECT_EQ(full[i + 1], scan::kHome);
  EXPECT_GT(keysIn(32767, 0, 1000).size(), 2 * keysIn(14000, 0, 1000).size());
  // In a list the stick types nothing: the d-pad chooses there.
  Devices d;
  d.pads.setContext(Context(PadScreen::Menu, false));
  d.pads.setStick(0, 32767, 0, 0);
  d.pads.update(1000);
  EXPECT_TRUE(d.keys.empty());
}

// The text a run of presses gives in the name entry, the keys applied as the
// entry form applies them.
std::string Entered(std::initializer_list<B> presses) {
  Devices d;
  d.pads.setContext(Context(PadScreen::NameEntry));
  std::string text;
  uint64_t t = 0;
  for (B b : presses) {
    d.pads.press(0, b, ++t);
    d.pads.release(0, b, ++t);
    for (uint8_t key : d.takeKeys()) {
      if (key == 8) {
        if (!text.empty()) text.pop_back();
      } else if (key == 13) {
        text += '|';
      } else {
        text += char(key);
      }
    }
  }
  return text;
}

TEST(Gamepads, ANameIsSpelledWithTheDpadAsOnAnArcadeScore) {
  struct Case {
    std::initializer_list<B> presses;
    const char* text;
  };
  const Case cases[] = {
      {{B::DpadUp}, "A"},
      {{B::DpadUp, B::DpadUp}, "B"},
      {{B::DpadDown}, "Z"},
      {{B::DpadUp, B::DpadDown, B::DpadDown}, "Z"},  // through the blank
      {{B::DpadUp, B::DpadRight, B::DpadDown}, "AZ"},
      {{B::DpadRight, B::DpadUp}, "A"},  // right on an empty place stays
      {{B::DpadUp, B::DpadRight, B::DpadUp, B::DpadLeft}, "A"},
      // Left goes back onto the letter before, which up then changes.
      {{B::DpadUp, B::DpadRight, B::DpadUp, B::DpadLeft, B::DpadUp}, "B"},
      {{B::DpadUp, B::DpadRight, B::DpadLeft, B::DpadUp}, "B"},
      {{B::DpadUp, B::DpadRight, B::DpadUp, B::B}, "A"},  // B erases
      {{B::DpadUp, B::A}, "A|"},                          // A confirms
  };
  for (const Case& c : cases) EXPECT_EQ(Entered(c.presses), c.text);
}

TEST(Gamepads, AFreshNameEntryStartsFromNothing) {
  Devices d;
  d.pads.setContext(Context(PadScreen::NameEntry));
  d.pads.press(0, B::DpadUp, 1);
  d.pads.release(0, B::DpadUp, 2);
  d.pads.press(0, B::A, 3);
  d.pads.release(0, B::A, 4);
  d.pads.setContext(Context(PadScreen::Menu));
  d.pads.setContext(Context(PadScreen::NameEntry));
  d.takeKeys();
  d.pads.press(0, B::DpadLeft, 5);  // nothing typed here yet to go back to
  d.pads.press(0, B::DpadUp, 6);
  EXPECT_EQ(d.takeKeys(), std::vector<uint8_t>{'A'});
}

TEST(Gamepads, PadsComeAndGoAndThePartnersJoystickFollowsThem) {
  KeyBuffer keys;
  MouseDevice mouse;
  JoystickDevice joystick;
  Gamepads pads{keys, mouse, joystick};
  pads.setContext(Context(PadScreen::Lake, true, true));
  EXPECT_FALSE(joystick.present);  // no pad: the joystick is the backend's
  pads.press(0, B::A, 0);          // a pad not plugged in does nothing
  EXPECT_EQ(joystick.buttons, 0);

  pads.connect(0, true);
  EXPECT_TRUE(joystick.present);
  EXPECT_EQ(joystick.rawX, JoystickDevice::kCentreX);
  pads.setStick(0, 32767, -32768, 10);
  EXPECT_EQ(joystick.rawX, JoystickDevice::kMaxRawX);
  EXPECT_EQ(joystick.rawY, 1);
  pads.press(0, B::B, 20);
  EXPECT_EQ(joystick.buttons, 2);

  // The partner leaves the joystick: pad 1 plays the main player, and the
  // joystick reads centred with nothing pressed.
  pads.setContext(Context(PadScreen::Lake));
  EXPECT_EQ(joystick.rawX, JoystickDevice::kCentreX);
  EXPECT_EQ(joystick.buttons, 0);

  pads.connect(0, false);
  EXPECT_FALSE(joystick.present);
  pads.connect(1, true);
  pads.press(1, B::A, 30);  // pad 2 alone plays nothing
  EXPECT_EQ(mouse.buttons, 0);
  EXPECT_TRUE(keys.empty());
}

TEST(Gamepads, StartAsksForTheOptionsPanel) {
  Devices d;
  int asked = 0;
  d.pads.onOptions = [&] { ++asked; };
  for (PadScreen screen : {PadScreen::Menu, PadScreen::Lake, PadScreen::NameEntry}) {
    d.pads.setContext(Context(screen));
    d.pads.press(0, B::Start, 0);
    d.pads.release(0, B::Start, 1);
  }
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(d.keys.empty());
}

}  // namespace
}  // namespace tw
