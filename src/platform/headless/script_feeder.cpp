#include "platform/headless/script_feeder.h"

#include <cstdio>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/png.h"

namespace tw {

namespace {

size_t DeviceIndex(InputDevice device) { return static_cast<size_t>(device); }

InputDevice DeviceOf(const ScriptEvent& event) {
  switch (event.kind) {
    case ScriptEventKind::Mouse: return InputDevice::Mouse;
    case ScriptEventKind::Joystick: return InputDevice::Joystick;
    default: return InputDevice::Keyboard;
  }
}

bool IsInput(const ScriptEvent& event) {
  return event.kind == ScriptEventKind::Key || event.kind == ScriptEventKind::Mouse ||
         event.kind == ScriptEventKind::Joystick;
}

}  // namespace

void ScriptFeeder::attach(Platform& platform) {
  platform_ = &platform;
  if (!script_.usesJoystick) return;
  platform.joystick.present = true;
  platform.joystick.rawX = JoystickDevice::kCentreX;
  platform.joystick.rawY = JoystickDevice::kCentreY;
  platform.joystick.buttons = 0;
}

void ScriptFeeder::runDueCommands(uint64_t now) {
  while (const ScriptEvent* event = head()) {
    if (event->kind == ScriptEventKind::Wait) {
      uint64_t end = headSince_ + uint64_t(event->ms);
      if (now < end) return;
      ++next_;
      headSince_ = end;  // what follows has been due since the wait ended
    } else if (event->kind == ScriptEventKind::Screenshot) {
      if (!writeScreenshot(event->file))
        std::fprintf(stderr, "script line %d: cannot write %s\n", event->line, event->file.c_str());
      consume(now);
    } else if (event->kind == ScriptEventKind::State) {
      if (!writeState(event->file))
        std::fprintf(stderr, "script line %d: cannot write %s\n", event->line, event->file.c_str());
      consume(now);
    } else if (event->kind == ScriptEventKind::Close) {
      // The game answers it the next time it waits for input.
      if (platform_) platform_->requestClose();
      consume(now);
    } else {
      return;
    }
  }
}

std::optional<uint64_t> ScriptFeeder::nextDueAt(uint64_t now) const {
  const ScriptEvent* event = head();
  if (!event || event->kind != ScriptEventKind::Wait) return std::nullopt;
  uint64_t end = headSince_ + uint64_t(event->ms);
  return end > now ? std::optional<uint64_t>(end) : std::nullopt;
}

// A device takes at most one scripted event per millisecond, so a press is
// seen by a whole pass of the game's loop before its release comes, even when
// one pass reads the device twice (the joystick's buttons, then its position).
bool ScriptFeeder::deviceFree(InputDevice device, uint64_t now) const {
  return now >= deviceUsedUntil_[DeviceIndex(device)];
}

// A key waits until the game has taken the keys already in the buffer.
bool ScriptFeeder::deliverTo(InputDevice device, uint64_t now) {
  const ScriptEvent* event = head();
  if (!platform_ || !event || !IsInput(*event) || DeviceOf(*event) != device) return false;
  bool ready = device == InputDevice::Keyboard ? platform_->keys.empty() : deviceFree(device, now);
  if (!ready) return false;
  apply(*event, now);
  return true;
}

bool ScriptFeeder::deliverOverdue(uint64_t now) {
  const ScriptEvent* event = head();
  if (!platform_ || !event || !IsInput(*event) || now < headSince_ + kCrossDeviceMs) return false;
  if (DeviceOf(*event) != InputDevice::Keyboard && !deviceFree(DeviceOf(*event), now)) return false;
  apply(*event, now);
  return true;
}

void ScriptFeeder::apply(const ScriptEvent& event, uint64_t now) {
  if (event.kind == ScriptEventKind::Key) {
    for (uint8_t b : event.bytes) platform_->keys.bytes.push_back(b);
  } else if (event.kind == ScriptEventKind::Mouse) {
    MouseDevice& mouse = platform_->mouse;
    if (event.move) mouse.moveTo(event.x, event.y);
    mouse.buttons = (mouse.buttons | event.press) & ~event.release;
  } else {
    JoystickDevice& stick = platform_->joystick;
    if (event.move) {
      stick.rawX = event.x;
      stick.rawY = event.y;
    }
    stick.buttons = (stick.buttons | event.press) & ~event.release;
  }
  deviceUsedUntil_[DeviceIndex(DeviceOf(event))] = now + 1;
  consume(now);
}

bool ScriptFeeder::writeScreenshot(const std::string& path) const {
  return platform_ && WriteScreenshotPng(path, platform_->fb);
}

bool ScriptFeeder::writeState(const std::string& path) const {
  if (!platform_ || !platform_->stateDump) return false;
  return ReplaceFileContent(path, platform_->stateDump());
}

}  // namespace tw
