// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/gamepad.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/keycodes.h"

namespace tw {

namespace {

constexpr uint8_t kEnter = 13, kEsc = 27, kBackspace = 8, kSpace = ' ';

// The stick's dead zone and full tilt, in axis units.
constexpr int kDeadZone = 8000;
constexpr int kFullTilt = 32767;

// The mouse pointer: pixels a second at full tilt when the stick has just
// left the centre, and how much faster it gets after being held there for
// kRampMs. A deflection counts squared, so a small push creeps.
constexpr double kPointerSpeed = 260.0;
constexpr double kPointerBoost = 2.5;
constexpr double kRampMs = 700.0;

// The keyboard pointer: a pointer key every this many ms at the least and
// at full tilt (each key moves the mark 8 pixels).
constexpr double kSlowestKeyMs = 220.0;
constexpr double kFastestKeyMs = 35.0;

// The left panel's entries a mouse player clicks (the middle of each row).
constexpr int kPanelX = 57;
constexpr int kRodBoxY = 89, kTackleBoxY = 99, kLivewellY = 139;

// The letters the name entry offers at the cursor; the first (a blank)
// stands for an empty place.
constexpr std::string_view kLetters = " ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// In PadButton's order.
constexpr std::array<std::string_view, kPadButtonCount> kButtonNames = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "start",
    "leftshoulder",
    "rightshoulder",
    "lefttrigger",
    "righttrigger",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
    "leftstick",
};

constexpr unsigned Bit(PadButton b) { return 1u << static_cast<unsigned>(b); }

constexpr std::array<uint8_t, 2> Plain(char c) { return {static_cast<uint8_t>(c), 0}; }
constexpr std::array<uint8_t, 2> Extended(uint8_t scan) { return {0, scan}; }

using B = PadButton;
using R = PadRole;
using S = PadScreens;
using D = PadDevice;
using E = PadEffect;

constexpr PadBinding KeyRow(B b, S s, D d, std::array<uint8_t, 2> key, bool repeats = false) {
  return {b, R::MainPlayer, s, d, E::Key, key, 0, 0, 0, repeats};
}
constexpr PadBinding Row(B b, S s, D d, E e, int value = 0) {
  return {b, R::MainPlayer, s, d, e, {}, value, 0, 0, false};
}
constexpr PadBinding PanelRow(B b, int y) {
  return {b, R::MainPlayer, S::Lake, D::Mouse, E::PanelClick, {}, 0, kPanelX, y, false};
}
constexpr PadBinding StickButtonRow(B b, int bit) {
  return {b, R::PartnerJoystick, S::Any, D::Any, E::JoystickButton, {}, bit, 0, 0, false};
}

// The one table of what the pads' buttons do; the first row that fits the
// button, the pad's role, the screen and the main player's device counts.
constexpr PadBinding kBindings[] = {
    // The partner's joystick: its four buttons, everywhere.
    StickButtonRow(B::A, 1), StickButtonRow(B::B, 2), StickButtonRow(B::X, 4),
    StickButtonRow(B::Y, 8),

    // Everywhere: Start opens the options panel.
    Row(B::Start, S::Any, D::Any, E::Options),

    // The name entry: letters chosen with the d-pad, A confirms.
    Row(B::DpadUp, S::NameEntry, D::Any, E::LetterUp),
    Row(B::DpadDown, S::NameEntry, D::Any, E::LetterDown),
    Row(B::DpadRight, S::NameEntry, D::Any, E::CursorRight),
    Row(B::DpadLeft, S::NameEntry, D::Any, E::CursorLeft),
    KeyRow(B::A, S::NameEntry, D::Any, Plain(kEnter)), Row(B::B, S::NameEntry, D::Any, E::Erase),

    // The setup screen takes its choices as the arrows move; A plays with
    // them, as its O does (the screen has no use for Enter).
    KeyRow(B::A, S::Setup, D::Any, Plain('O')),
    // Menus, lists and boxes (and the setup screen's other buttons): the
    // arrow keys, Enter and Esc.
    KeyRow(B::DpadUp, S::Menu, D::Any, Extended(scan::kUp), true),
    KeyRow(B::DpadDown, S::Menu, D::Any, Extended(scan::kDown), true),
    KeyRow(B::DpadLeft, S::Menu, D::Any, Extended(scan::kLeft), true),
    KeyRow(B::DpadRight, S::Menu, D::Any, Extended(scan::kRight), true),
    KeyRow(B::A, S::Menu, D::Any, Plain(kEnter)), KeyRow(B::B, S::Menu, D::Any, Plain(kEsc)),

    // A question: A says yes, B no.
    KeyRow(B::A, S::Question, D::Any, Plain('y')), KeyRow(B::B, S::Question, D::Any, Plain('n')),

    // The lake, either device: drive, outboard speed, turn, weigh in.
    KeyRow(B::LeftStick, S::Lake, D::Any, Extended(scan::kAltW)),
    Row(B::DpadUp, S::Lake, D::Any, E::Drive), Row(B::DpadDown, S::Lake, D::Any, E::Drive),
    Row(B::DpadLeft, S::Lake, D::Any, E::Drive), Row(B::DpadRight, S::Lake, D::Any, E::Drive),
    KeyRow(B::LeftShoulder, S::Lake, D::Any, Extended(scan::kIns), true),
    KeyRow(B::RightShoulder, S::Lake, D::Any, Extended(scan::kDel), true),
    KeyRow(B::LeftTrigger, S::Lake, D::Any, Extended(scan::kCtrlLeft), true),
    KeyRow(B::RightTrigger, S::Lake, D::Any, Extended(scan::kCtrlRight), true),

    // The lake with the mouse: its buttons, and the panel's boxes.
    Row(B::A, S::Lake, D::Mouse, E::MouseButton, 1),
    Row(B::B, S::Lake, D::Mouse, E::MouseButton, 2), PanelRow(B::X, kRodBoxY),
    PanelRow(B::Y, kTackleBoxY), PanelRow(B::Back, kLivewellY),

    // The lake with the keyboard: cast, and the boxes' keys.
    KeyRow(B::A, S::Lake, D::Keyboard, Plain(kSpace)),
    KeyRow(B::B, S::Lake, D::Keyboard, Plain(kEsc)),             // closes a note
    KeyRow(B::X, S::Lake, D::Keyboard, Extended(scan::kF9)),     // rod box
    KeyRow(B::Y, S::Lake, D::Keyboard, Extended(scan::kF10)),    // tackle box
    KeyRow(B::Back, S::Lake, D::Keyboard, Extended(scan::kF3)),  // livewell
};

constexpr PadBinding kInert{B::A, R::Nothing, S::Any, D::Any, E::None};

bool ScreenFits(PadScreens screens, PadScreen screen) {
  switch (screens) {
    case S::Any: return true;
    case S::Menu: return screen == PadScreen::Menu || screen == PadScreen::Setup;
    case S::Setup: return screen == PadScreen::Setup;
    case S::NameEntry: return screen == PadScreen::NameEntry;
    case S::Lake: return screen == PadScreen::Lake;
    case S::Question: return screen == PadScreen::Question;
  }
  return false;
}

bool DeviceFits(PadDevice device, bool mainUsesMouse) {
  return device == D::Any || (device == D::Mouse) == mainUsesMouse;
}

// How far the stick is from the centre, 0 inside the dead zone to 1 at
// full tilt.
double Deflection(int x, int y) {
  // sqrt is exact in every C library, so replays move alike everywhere.
  double d = std::sqrt(double(x) * x + double(y) * y);
  if (d <= kDeadZone) return 0.0;
  return std::min(1.0, (d - kDeadZone) / (kFullTilt - kDeadZone));
}

}  // namespace

std::optional<PadButton> PadButtonNamed(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (int i = 0; i < kPadButtonCount; ++i)
    if (kButtonNames[i] == lower) return static_cast<PadButton>(i);
  return std::nullopt;
}

std::string_view PadButtonName(PadButton button) {
  return kButtonNames[static_cast<size_t>(button)];
}

PadRole RoleOfPad(int pad, const PadContext& context) {
  if (!context.partnerUsesJoystick) return pad == 0 ? R::MainPlayer : R::Nothing;
  return pad == 0 ? R::PartnerJoystick : R::MainPlayer;
}

const PadBinding& FindPadBinding(PadButton button, PadRole role, const PadContext& context) {
  for (const PadBinding& b : kBindings)
    if (b.button == button && b.role == role && ScreenFits(b.screens, context.screen) &&
        (role != R::MainPlayer || DeviceFits(b.device, context.mainUsesMouse)))
      return b;
  return kInert;
}

StickEffect StickEffectFor(PadRole role, const PadContext& context) {
  if (role == R::PartnerJoystick) return StickEffect::JoystickPosition;
  if (role != R::MainPlayer || context.screen == PadScreen::NameEntry) return StickEffect::None;
  if (context.mainUsesMouse) return StickEffect::MousePointer;
  return context.screen == PadScreen::Lake ? StickEffect::PointerKeys : StickEffect::None;
}

double PointerSpeed(double deflection, uint64_t heldMs) {
  double d = std::clamp(deflection, 0.0, 1.0);
  double ramp = std::min(1.0, double(heldMs) / kRampMs);
  return kPointerSpeed * d * d * (1.0 + (kPointerBoost - 1.0) * ramp * d);
}

uint8_t PointerKeyFor(int x, int y) {
  if (Deflection(x, y) == 0.0) return 0;
  // Eight sectors of 45 degrees: an axis counts when the stick leans more
  // than 22.5 degrees its way (tan 22.5 = 0.41421356).
  constexpr double kTan22 = 0.41421356;
  const double ax = std::abs(double(x)), ay = std::abs(double(y));
  const int dx = ax > kTan22 * ay ? (x > 0 ? 1 : -1) : 0;
  const int dy = ay > kTan22 * ax ? (y > 0 ? 1 : -1) : 0;  // y grows downwards
  constexpr uint8_t kKeys[3][3] = {{scan::kHome, scan::kUp, scan::kPgUp},
                                   {scan::kLeft, 0, scan::kRight},
                                   {scan::kEnd, scan::kDown, scan::kPgDn}};
  return kKeys[dy + 1][dx + 1];
}

uint8_t DriveKeyFor(unsigned held) {
  const bool up = held & Bit(B::DpadUp), down = held & Bit(B::DpadDown);
  const bool left = held & Bit(B::DpadLeft), right = held & Bit(B::DpadRight);
  const int dy = (down ? 1 : 0) - (up ? 1 : 0), dx = (right ? 1 : 0) - (left ? 1 : 0);
  // Rows from up to down, columns from left to right, as on the keyboard.
  constexpr char kKeys[3][3] = {{'q', 'w', 'e'}, {'a', 0, 'd'}, {'z', 'x', 'c'}};
  return static_cast<uint8_t>(kKeys[dy + 1][dx + 1]);
}

int AxisToRaw(int axis, int maxRaw) {
  int a = std::clamp(axis, -32768, 32767) + 32768;  // 0..65535
  return 1 + static_cast<int>((static_cast<long>(a) * (maxRaw - 1) + 32767) / 65535);
}

// --- Gamepads ----------------------------------------------------------------

void Gamepads::setContext(const PadContext& context) {
  const bool enteringName =
      context.screen == PadScreen::NameEntry && context_.screen != PadScreen::NameEntry;
  const bool roles = context.partnerUsesJoystick != context_.partnerUsesJoystick;
  context_ = context;
  if (enteringName) {
    entryText_.clear();
    choosing_ = false;
  }
  if (roles) writeJoystick();
}

bool Gamepads::anyConnected() const {
  return std::any_of(pads_.begin(), pads_.end(), [](const Pad& p) { return p.connected; });
}

void Gamepads::connect(int pad, bool connected) {
  if (pad < 0 || pad >= kPadCount) return;
  Pad& p = pads_[pad];
  if (!connected && p.clicking) mouse_.buttons &= ~1;
  const bool wasConnected = p.connected;
  p = Pad{};
  p.connected = connected;
  // The last pad unplugged takes the joystick it played with it.
  if (wasConnected && !anyConnected()) joystick_ = JoystickDevice{};
  writeJoystick();
}

// The joystick reads what the pad playing it holds; with no such pad but a
// pad plugged in, it reads centred with nothing pressed. Without pads it is
// left to the backend.
void Gamepads::writeJoystick() {
  if (!anyConnected()) return;  // the joystick is not ours
  joystick_.present = true;
  const Pad& p = pads_[0];
  if (!context_.partnerUsesJoystick || !p.connected) {
    joystick_.rawX = JoystickDevice::kCentreX;
    joystick_.rawY = JoystickDevice::kCentreY;
    joystick_.buttons = 0;
    return;
  }
  joystick_.rawX = AxisToRaw(p.stickX, JoystickDevice::kMaxRawX);
  joystick_.rawY = AxisToRaw(p.stickY, JoystickDevice::kMaxRawY);
  int buttons = 0;
  for (B b : {B::A, B::B, B::X, B::Y}) {
    const PadBinding& binding = FindPadBinding(b, R::PartnerJoystick, context_);
    if (p.held & Bit(b)) buttons |= binding.value;
  }
  joystick_.buttons = buttons;
}

void Gamepads::press(int pad, PadButton button, uint64_t now) {
  if (pad < 0 || pad >= kPadCount || !pads_[pad].connected) return;
  Pad& p = pads_[pad];
  if (p.held & Bit(button)) return;
  p.held |= Bit(button);
  const PadBinding& binding = FindPadBinding(button, roleOf(pad), context_);
  p.active[static_cast<size_t>(button)] = &binding;
  applyPress(pad, binding, button, now);
}

void Gamepads::release(int pad, PadButton button, uint64_t /*now*/) {
  if (pad < 0 || pad >= kPadCount || !pads_[pad].connected) return;
  Pad& p = pads_[pad];
  if (!(p.held & Bit(button))) return;
  p.held &= ~Bit(button);
  if (p.repeatOn && p.repeating == button) p.repeatOn = false;
  // The release undoes what the press did, wherever the game went since.
  applyRelease(pad, activeBinding(p, button));
  p.active[static_cast<size_t>(button)] = nullptr;
}

void Gamepads::pushKey(const std::array<uint8_t, 2>& key) {
  if (key[0] == 0)
    keys_.pushExtended(key[1]);
  else
    keys_.pushPlain(key[0]);
}

void Gamepads::applyPress(int pad, const PadBinding& b, PadButton button, uint64_t now) {
  Pad& p = pads_[pad];
  auto startRepeat = [&] {
    p.repeating = button;
    p.repeatOn = true;
    p.nextRepeat = now + kRepeatDelayMs;
  };
  switch (b.effect) {
    case E::None: break;
    case E::Key:
      pushKey(b.key);
      if (b.repeats) startRepeat();
      break;
    case E::Drive:
      if (uint8_t key = DriveKeyFor(p.held)) pushPlain(key);
      startRepeat();
      break;
    case E::MouseButton: mouse_.buttons |= b.value; break;
    case E::PanelClick:
      p.clicking = true;
      p.returnX = mouse_.x;
      p.returnY = mouse_.y;
      mouse_.moveTo(b.x, b.y);
      mouse_.buttons |= 1;
      break;
    case E::JoystickButton: writeJoystick(); break;
    case E::Options:
      if (onOptions) onOptions();
      break;
    case E::LetterUp: letter(1); break;
    case E::LetterDown: letter(-1); break;
    case E::CursorRight: choosing_ = false; break;
    case E::CursorLeft: cursorLeft(); break;
    case E::Erase: erase(); break;
  }
}

void Gamepads::applyRelease(int pad, const PadBinding& b) {
  Pad& p = pads_[pad];
  if (b.effect == E::MouseButton) mouse_.buttons &= ~b.value;
  if (b.effect == E::JoystickButton) writeJoystick();
  // A click on the panel is let go wherever its press took the game; the
  // pointer goes back to where the player had it.
  if (p.clicking && b.effect == E::PanelClick) {
    p.clicking = false;
    mouse_.buttons &= ~1;
    mouse_.moveTo(p.returnX, p.returnY);
  }
}

void Gamepads::letter(int step) {
  const int count = static_cast<int>(kLetters.size());
  int index = 0;  // an empty place
  if (choosing_) {
    index = static_cast<int>(kLetters.find(entryText_.back()));
    if (index < 0) index = 0;
    keys_.pushPlain(kBackspace);
    entryText_.pop_back();
  }
  index = (index + step + count) % count;
  const char c = kLetters[index];
  keys_.pushPlain(static_cast<uint8_t>(c));
  entryText_.push_back(c);
  choosing_ = true;
}

// Back one place: the letter being chosen goes, and the one before it is
// under the cursor again.
void Gamepads::cursorLeft() {
  if (choosing_) erase();
  choosing_ = !entryText_.empty();
}

void Gamepads::erase() {
  if (entryText_.empty()) return;
  keys_.pushPlain(kBackspace);
  entryText_.pop_back();
  choosing_ = false;
}

void Gamepads::setStick(int pad, int x, int y, uint64_t now) {
  if (pad < 0 || pad >= kPadCount || !pads_[pad].connected) return;
  Pad& p = pads_[pad];
  update(now);  // the old position has moved the pointer until now
  const bool wasCentred = Deflection(p.stickX, p.stickY) == 0.0;
  p.stickX = std::clamp(x, -32768, 32767);
  p.stickY = std::clamp(y, -32768, 32767);
  if (wasCentred) {
    p.stickSince = now;
    p.nextPointerKey = now;
  }
  p.lastUpdate = now;
  if (roleOf(pad) == R::PartnerJoystick) writeJoystick();
}

void Gamepads::update(uint64_t now) {
  for (int i = 0; i < kPadCount; ++i) {
    Pad& p = pads_[i];
    if (!p.connected) continue;
    switch (StickEffectFor(roleOf(i), context_)) {
      case StickEffect::MousePointer: movePointer(p, now); break;
      case StickEffect::PointerKeys: typePointerKey(p, now); break;
      default: break;
    }
    p.lastUpdate = now;
    // A held key repeats when the game has taken the keys before it.
    if (p.repeatOn && now >= p.nextRepeat && keys_.empty()) {
      const PadBinding& b = activeBinding(p, p.repeating);
      if (b.effect == E::Key && b.repeats)
        pushKey(b.key);
      else if (b.effect == E::Drive && DriveKeyFor(p.held))
        pushPlain(DriveKeyFor(p.held));
      else
        p.repeatOn = false;
      p.nextRepeat = now + kRepeatEveryMs;
    }
  }
}

void Gamepads::movePointer(Pad& p, uint64_t now) {
  const double d = Deflection(p.stickX, p.stickY);
  if (d == 0.0 || now <= p.lastUpdate) return;
  // The game may have put the pointer somewhere: go on from there.
  if (std::lround(pointerX_) != mouse_.x || std::lround(pointerY_) != mouse_.y) {
    pointerX_ = mouse_.x;
    pointerY_ = mouse_.y;
  }
  const double length = std::sqrt(double(p.stickX) * p.stickX + double(p.stickY) * p.stickY);
  // The speed halfway through the step, so that how often the platform
  // looks hardly changes how far the pointer goes.
  const uint64_t held = (p.lastUpdate + now) / 2 - std::min(p.stickSince, p.lastUpdate);
  const double speed = PointerSpeed(d, held);
  const double seconds = double(now - p.lastUpdate) / 1000.0;
  pointerX_ += p.stickX / length * speed * seconds;
  pointerY_ += p.stickY / length * speed * seconds;
  pointerX_ = std::clamp(pointerX_, double(mouse_.minX), double(mouse_.maxX));
  pointerY_ = std::clamp(pointerY_, double(mouse_.minY), double(mouse_.maxY));
  mouse_.moveTo(static_cast<int>(std::lround(pointerX_)), static_cast<int>(std::lround(pointerY_)));
}

void Gamepads::typePointerKey(Pad& p, uint64_t now) {
  const uint8_t key = PointerKeyFor(p.stickX, p.stickY);
  if (key == 0 || now < p.nextPointerKey || !keys_.empty()) return;
  keys_.pushExtended(key);
  const double d = Deflection(p.stickX, p.stickY);
  const double every = kSlowestKeyMs + (kFastestKeyMs - kSlowestKeyMs) * d;
  p.nextPointerKey = now + static_cast<uint64_t>(every);
}

const PadBinding& Gamepads::activeBinding(const Pad& p, PadButton button) {
  const PadBinding* b = p.active[static_cast<size_t>(button)];
  return b ? *b : kInert;
}

// A held button's release goes where its press went.
InputDevice Gamepads::deviceFor(int pad, PadButton button) const {
  const Pad& p = pads_[pad];
  const PadBinding& b = p.held & Bit(button) ? activeBinding(p, button)
                                             : FindPadBinding(button, roleOf(pad), context_);
  switch (b.effect) {
    case E::MouseButton:
    case E::PanelClick: return InputDevice::Mouse;
    case E::JoystickButton: return InputDevice::Joystick;
    default: return InputDevice::Keyboard;
  }
}

InputDevice Gamepads::stickDeviceFor(int pad) const {
  switch (StickEffectFor(roleOf(pad), context_)) {
    case StickEffect::MousePointer: return InputDevice::Mouse;
    case StickEffect::JoystickPosition: return InputDevice::Joystick;
    default: return InputDevice::Keyboard;
  }
}

}  // namespace tw
