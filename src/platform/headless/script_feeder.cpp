// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/headless/script_feeder.h"

#include <cstdio>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/png.h"

namespace tw {

namespace {

size_t DeviceIndex(InputDevice device) { return static_cast<size_t>(device); }

bool IsInput(const ScriptEvent& event) {
  return event.kind == ScriptEventKind::Key || event.kind == ScriptEventKind::Mouse ||
         event.kind == ScriptEventKind::Joystick || event.kind == ScriptEventKind::Pad;
}

}  // namespace

// A pad's event goes to the device it plays on now: a button that types a
// key when the game looks for a key, one that clicks when it reads the mouse.
InputDevice ScriptFeeder::deviceOf(const ScriptEvent& event) const {
  switch (event.kind) {
    case ScriptEventKind::Mouse: return InputDevice::Mouse;
    case ScriptEventKind::Joystick: return InputDevice::Joystick;
    case ScriptEventKind::Pad:
      if (!platform_) return InputDevice::Keyboard;
      if (event.padAction == ScriptEvent::PadAction::Stick)
        return platform_->gamepads.stickDeviceFor(event.pad);
      return platform_->gamepads.deviceFor(event.pad, static_cast<PadButton>(event.padButton));
    default: return InputDevice::Keyboard;
  }
}

void ScriptFeeder::attach(Platform& platform) {
  platform_ = &platform;
  for (int pad = 0; pad < kPadCount; ++pad)
    if (script_.usesPad[pad]) platform.gamepads.connect(pad, true);
  if (!script_.usesJoystick) return;
  platform.joystick.present = true;
  platform.joystick.rawX = JoystickDevice::kCentreX;
  platform.joystick.rawY = JoystickDevice::kCentreY;
  platform.joystick.buttons = 0;
}

void ScriptFeeder::append(Script more) {
  for (ScriptEvent& event : more.events) script_.events.push_back(std::move(event));
  for (int pad = 0; pad < kPadCount; ++pad) {
    if (!more.usesPad[pad] || script_.usesPad[pad]) continue;
    script_.usesPad[pad] = true;
    if (platform_) platform_->gamepads.connect(pad, true);
  }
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
  if (!platform_ || !event || !IsInput(*event) || deviceOf(*event) != device) return false;
  bool ready = device == InputDevice::Keyboard ? platform_->keys.empty() : deviceFree(device, now);
  if (!ready) return false;
  apply(*event, now);
  return true;
}

bool ScriptFeeder::deliverOverdue(uint64_t now) {
  const ScriptEvent* event = head();
  if (!platform_ || !event || !IsInput(*event) || now < headSince_ + kCrossDeviceMs) return false;
  if (deviceOf(*event) != InputDevice::Keyboard && !deviceFree(deviceOf(*event), now)) return false;
  apply(*event, now);
  return true;
}

void ScriptFeeder::apply(const ScriptEvent& event, uint64_t now) {
  const InputDevice device = deviceOf(event);
  if (event.kind == ScriptEventKind::Key) {
    for (uint8_t b : event.bytes) platform_->keys.bytes.push_back(b);
  } else if (event.kind == ScriptEventKind::Mouse) {
    MouseDevice& mouse = platform_->mouse;
    if (event.move) mouse.moveTo(event.x, event.y);
    mouse.buttons = (mouse.buttons | event.press) & ~event.release;
  } else if (event.kind == ScriptEventKind::Pad) {
    applyPad(event, now);
  } else {
    JoystickDevice& stick = platform_->joystick;
    if (event.move) {
      stick.rawX = event.x;
      stick.rawY = event.y;
    }
    stick.buttons = (stick.buttons | event.press) & ~event.release;
  }
  deviceUsedUntil_[DeviceIndex(device)] = now + 1;
  consume(now);
}

void ScriptFeeder::applyPad(const ScriptEvent& event, uint64_t now) {
  Gamepads& pads = platform_->gamepads;
  const PadButton button = static_cast<PadButton>(event.padButton);
  switch (event.padAction) {
    case ScriptEvent::PadAction::Press: pads.press(event.pad, button, now); break;
    case ScriptEvent::PadAction::Release: pads.release(event.pad, button, now); break;
    case ScriptEvent::PadAction::Stick: pads.setStick(event.pad, event.x, event.y, now); break;
  }
}

Status ScriptFeeder::writeScreenshot(const std::string& path) const {
  if (!platform_) return Fail("no game has run to take a screenshot of");
  return WriteScreenshotPng(path, platform_->fb);
}

Status ScriptFeeder::writeState(const std::string& path) const {
  if (!platform_ || !platform_->stateDump) return Fail("no game has run to dump the state of");
  return ReplaceFileContent(path, platform_->stateDump());
}

}  // namespace tw
