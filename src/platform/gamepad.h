// Part of Tarnwick, under the MIT licence (see LICENSE).
// Gamepads: what each button and the left stick of up to two pads do, and
// the translation of a pad's state into the devices the game reads (the
// keyboard buffer, the mouse, the partner's joystick).
//
// A pad plays the main player (the device the main player chose, as that
// device would be used) or, when the partner plays with the joystick, the
// first pad is that joystick and the second plays the main player. What a
// button does also depends on where the game is: in a menu, a list or a box,
// in the name entry, at a Y/N question, or on the lake. The game tells the platform these
// things through PadContext; the platform knows nothing else of the game.
//
// Both backends feed the same class: the SDL backend from its game
// controllers, the headless one from the script's pad lines. Movement with
// the stick advances with the backend's clock (virtual time headless).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"

namespace tw {

enum class PadButton : uint8_t {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  LeftTrigger,
  RightTrigger,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  LeftStick,  // the left stick pressed in: weigh in
};
constexpr int kPadButtonCount = 15;
constexpr int kPadCount = 2;

// The script name of a button ("a", "leftshoulder", "dpup", ...), matched
// case-insensitively, and the other way round.
std::optional<PadButton> PadButtonNamed(std::string_view name);
std::string_view PadButtonName(PadButton button);

// Where the game is, as far as a pad cares.
enum class PadScreen : uint8_t {
  Menu,       // the title, a list, a box, a message
  Setup,      // the setup screen: the arrows choose, and A plays (its O)
  NameEntry,  // a name typed on the entry form
  Lake,       // the lake's main loop
  Question,   // a question answered Y or N (weigh in now? quit?)
};

// What the game tells the platform; set by the shell.
struct PadContext {
  bool mainUsesMouse = true;  // otherwise the keyboard
  bool partnerUsesJoystick = false;
  PadScreen screen = PadScreen::Menu;
};

// What one pad plays in a context.
enum class PadRole : uint8_t { MainPlayer, PartnerJoystick, Nothing };
// pad is 0 (the first) or 1 (the second).
PadRole RoleOfPad(int pad, const PadContext& context);

// --- The mapping table -------------------------------------------------------

enum class PadEffect : uint8_t {
  None,
  Key,             // push the key bytes (repeats while held when `repeats`)
  MouseButton,     // hold mouse button `value` (1 left, 2 right) while held
  PanelClick,      // click the left panel's entry at (x, y), pointer put back after
  JoystickButton,  // hold joystick button bit `value` while held
  Drive,           // the d-pad drives the boat: W X A D, diagonals Q E Z C
  Options,         // the window's options panel
  LetterUp,        // name entry: the next letter at the cursor
  LetterDown,      // name entry: the letter before
  CursorRight,     // name entry: keep the letter, go on to the next place
  CursorLeft,      // name entry: back to the letter before (dropping this one)
  Erase,           // name entry: drop the last letter
};

// Which rows of the table apply.
enum class PadScreens : uint8_t { Any, Menu, Setup, NameEntry, Lake, Question };
enum class PadDevice : uint8_t { Any, Mouse, Keyboard };

struct PadBinding {
  PadButton button;
  PadRole role;
  PadScreens screens;
  PadDevice device;  // the main player's device (Any for the partner)
  PadEffect effect;
  std::array<uint8_t, 2> key{};  // Key: a character, or 0 and a scan code
  int value = 0;                 // MouseButton / JoystickButton bit
  int x = 0, y = 0;              // PanelClick: where
  bool repeats = false;          // Key: repeats while held, as a held key does
};

// The first row of the table for this button, role and context; an inert
// binding (PadEffect::None) when none applies.
const PadBinding& FindPadBinding(PadButton button, PadRole role, const PadContext& context);

// What the left stick does for a role in a context.
enum class StickEffect : uint8_t { None, MousePointer, PointerKeys, JoystickPosition };
StickEffect StickEffectFor(PadRole role, const PadContext& context);

// Mouse pointer speed in screen pixels a second for a stick deflection (0 at
// the dead zone's edge .. 1 at full tilt) held for heldMs: slow near the
// centre for a fine aim, fast at full tilt and faster the longer it is held.
double PointerSpeed(double deflection, uint64_t heldMs);
// The pointer key (scan code) for a stick position, 0 inside the dead zone.
uint8_t PointerKeyFor(int x, int y);
// The driving key for the d-pad buttons held (bit per PadButton), 0 none.
uint8_t DriveKeyFor(unsigned heldMask);
// A stick axis as a raw joystick reading (1..maxRaw, centre in the middle).
int AxisToRaw(int axis, int maxRaw);

// --- The pads' state and what it does to the devices -------------------------

class Gamepads {
 public:
  Gamepads(KeyBuffer& keys, MouseDevice& mouse, JoystickDevice& joystick)
      : keys_(keys), mouse_(mouse), joystick_(joystick) {}

  void setContext(const PadContext& context);
  const PadContext& context() const { return context_; }

  // A pad was plugged in or out (pad 0 or 1). A pad playing the partner's
  // joystick makes the joystick present; so does any pad plugged in, so
  // that the setup screen can offer the joystick.
  void connect(int pad, bool connected);
  bool connected(int pad) const { return pads_[pad].connected; }
  bool anyConnected() const;

  void press(int pad, PadButton button, uint64_t now);
  void release(int pad, PadButton button, uint64_t now);
  // Left stick, axis units -32768..32767 (y grows downwards).
  void setStick(int pad, int x, int y, uint64_t now);

  // Time has passed: the stick moves the pointer, held keys repeat.
  void update(uint64_t now);

  // Which device the game must be reading for a button or the stick to
  // matter now: where a script gives the pad's event, as a person's hand
  // meets the game where it looks.
  InputDevice deviceFor(int pad, PadButton button) const;
  InputDevice stickDeviceFor(int pad) const;

  // Called when Start asks for the options panel (none: nothing happens).
  std::function<void()> onOptions;

  // Key repeat of a held button, as the keyboard's typematic does.
  static constexpr uint64_t kRepeatDelayMs = 500;
  static constexpr uint64_t kRepeatEveryMs = 100;

 private:
  struct Pad {
    bool connected = false;
    unsigned held = 0;  // bit per PadButton
    int stickX = 0, stickY = 0;
    uint64_t stickSince = 0;      // when the stick left the centre
    uint64_t lastUpdate = 0;      // when the pointer was last moved
    uint64_t nextPointerKey = 0;  // when the stick may type its next pointer key
    PadButton repeating = PadButton::A;
    bool repeatOn = false;
    uint64_t nextRepeat = 0;
    // What each held button's press did.
    std::array<const PadBinding*, kPadButtonCount> active{};
    // A panel click in progress: where the pointer was before it.
    bool clicking = false;
    int returnX = 0, returnY = 0;
  };

  PadRole roleOf(int pad) const { return RoleOfPad(pad, context_); }
  static const PadBinding& activeBinding(const Pad& p, PadButton button);
  void applyPress(int pad, const PadBinding& binding, PadButton button, uint64_t now);
  void applyRelease(int pad, const PadBinding& binding);
  void pushKey(const std::array<uint8_t, 2>& key);
  void pushPlain(uint8_t ch) { keys_.pushPlain(ch); }
  void movePointer(Pad& pad, uint64_t now);
  void typePointerKey(Pad& pad, uint64_t now);
  void writeJoystick();
  void letter(int step);
  void cursorLeft();
  void erase();

  KeyBuffer& keys_;
  MouseDevice& mouse_;
  JoystickDevice& joystick_;
  PadContext context_;
  std::array<Pad, kPadCount> pads_{};
  // The pointer's position with its fraction of a pixel.
  double pointerX_ = 0, pointerY_ = 0;
  // The name entry as the pads typed it, and whether the last letter is the
  // one under the cursor (still being chosen).
  std::string entryText_;
  bool choosing_ = false;
};

}  // namespace tw
