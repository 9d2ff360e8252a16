// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/platform.h"

#include <cstdio>

namespace tw {

namespace {

// splitmix64: spreads a counter over all 64 bits.
uint64_t Mix(uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

Platform::Platform(Backend& backend) : backend_(backend) { backend_.attach(*this); }

// The backend delivers what is due, then the pads' sticks and held buttons
// act for the time that has passed.
void Platform::pump(InputDevice device) {
  backend_.pump(device);
  gamepads.update(now());
}

bool Platform::keyPressed() {
  pump(InputDevice::Keyboard);
  return !keys.empty();
}

uint8_t Platform::readKey() {
  while (!keyPressed()) idle(100);
  uint8_t key = keys.bytes.front();
  keys.bytes.pop_front();
  return key;
}

// Keys already typed are dropped; keys still to come (a script's next line)
// are not taken early.
void Platform::flushKeys() { keys.clear(); }

bool Platform::mouseReset() {
  if (!mouse.present) return false;
  mouse.setRange(0, kScreenWidth - 1, 0, kScreenHeight - 1);
  mouse.moveTo(kScreenWidth / 2, kScreenHeight / 2);
  return true;
}

MouseReading Platform::mouseRead() {
  pump(InputDevice::Mouse);
  if (!mouse.present) return {};
  return {mouse.buttons, mouse.x, mouse.y};
}

void Platform::mouseSetPosition(int x, int y) { mouse.moveTo(x, y); }

void Platform::mouseSetRange(int x1, int x2, int y1, int y2) { mouse.setRange(x1, x2, y1, y2); }

JoystickReading Platform::joystickPosition() {
  pump(InputDevice::Joystick);
  if (!joystick.present) return {};
  return {joystick.rawX, joystick.rawY};
}

int Platform::joystickButtons() {
  pump(InputDevice::Joystick);
  return joystick.present ? joystick.buttons : 0;
}

uint64_t Platform::nextSeed() {
  uint64_t count = seedCount_++;
  if (hasFixedSeed_) return Mix(fixedSeed_ ^ Mix(count));
  DateTime t = dateTime();
  uint64_t clock = ((uint64_t(t.hour) * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths;
  return Mix(clock ^ (now() << 20) ^ Mix(count));
}

void Platform::consoleWrite(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void Platform::reportFatal(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (text.empty() || text.back() != '\n') std::fputc('\n', stdout);
  std::fflush(stdout);
  backend_.showFatal(text);
}

}  // namespace tw
