// Part of Tarnwick, under the MIT licence (see LICENSE).
// Gives a script's events to the game's devices as a person would: a key
// when the game looks for one and the buffer is empty, a mouse or joystick
// event when the game reads that device, another device's event after a
// second of waiting, and nothing before a wait has run out. The headless
// backend feeds it virtual time; a window feeds it real time and takes live
// input once the script is used up.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/devices.h"
#include "platform/headless/script.h"
#include "platform/result.h"

namespace tw {

class Platform;

class ScriptFeeder {
 public:
  explicit ScriptFeeder(Script script) : script_(std::move(script)) {}

  // Plugs the joystick in (centred) and the gamepads when the script uses them.
  void attach(Platform& platform);

  bool usedUp() const { return next_ >= script_.events.size(); }
  // When the head event became due: when the event before it was given or
  // the wait before it ended. Once the script is used up, when it ran out.
  uint64_t dueSince() const { return headSince_; }
  // More events after the last; the joystick stays as the first script left
  // it, and a gamepad the new events use is plugged in.
  void append(Script more);

  // Waits that have run out, screenshots, state dumps and close requests,
  // at time now.
  void runDueCommands(uint64_t now);
  // The game reads this device: give the head event if it belongs to it.
  bool deliverTo(InputDevice device, uint64_t now);
  // The game keeps waiting on another device: after a second the head event
  // is given anyway.
  bool deliverOverdue(uint64_t now);
  // When the head event can next be given (the end of a pending wait), or
  // nothing when it is due already or the script is used up.
  std::optional<uint64_t> nextDueAt(uint64_t now) const;

  Status writeScreenshot(const std::string& path) const;
  Status writeState(const std::string& path) const;

  // How long an event waits for the game to read its device before it is
  // given anyway, while the game waits on another device.
  static constexpr uint64_t kCrossDeviceMs = 1000;

 private:
  const ScriptEvent* head() const { return usedUp() ? nullptr : &script_.events[next_]; }
  void consume(uint64_t now) {
    ++next_;
    headSince_ = now;
  }
  bool deviceFree(InputDevice device, uint64_t now) const;
  InputDevice deviceOf(const ScriptEvent& event) const;
  void applyPad(const ScriptEvent& event, uint64_t now);
  void apply(const ScriptEvent& event, uint64_t now);

  Platform* platform_ = nullptr;
  Script script_;
  size_t next_ = 0;         // index of the head event
  uint64_t headSince_ = 0;  // when the head became the head and due
  // Time of the last event given to each device, plus one (0: none).
  std::array<uint64_t, 3> deviceUsedUntil_{};
};

}  // namespace tw
