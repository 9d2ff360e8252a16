#include "platform/headless/headless_backend.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/platform.h"
#include "platform/png.h"

namespace tw {

namespace {

// The timer ticks 18.2065 times a second: tick k falls due at
// k * 10000000 / 182065 ms. Counting in whole numbers keeps a long run from
// drifting.
constexpr uint64_t kTickNumerator = 182065;      // ticks per ...
constexpr uint64_t kTickDenominator = 10000000;  // ... this many ms

uint64_t TicksBy(uint64_t ms) { return ms * kTickNumerator / kTickDenominator; }

// The first whole millisecond at which tick k has fallen due.
uint64_t TickTime(uint64_t k) {
  return (k * kTickDenominator + kTickNumerator - 1) / kTickNumerator;
}

size_t DeviceIndex(InputDevice device) { return static_cast<size_t>(device); }

InputDevice DeviceOf(const ScriptEvent& event) {
  switch (event.kind) {
    case ScriptEventKind::Mouse:
      return InputDevice::Mouse;
    case ScriptEventKind::Joystick:
      return InputDevice::Joystick;
    default:
      return InputDevice::Keyboard;
  }
}

bool IsInput(const ScriptEvent& event) {
  return event.kind == ScriptEventKind::Key || event.kind == ScriptEventKind::Mouse ||
         event.kind == ScriptEventKind::Joystick;
}

// Write through a temporary file and a rename, so a reader never sees half
// a file and a failed write leaves the previous one alone.
bool WriteReplacing(const std::string& path, std::string_view content) {
  std::string temp = path + ".tmp";
  std::error_code ec;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (!out) {
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

DateTime AddMilliseconds(const DateTime& start, uint64_t ms) {
  using namespace std::chrono;
  sys_days startDay =
      year_month_day{year{start.year}, month{unsigned(start.month)}, day{unsigned(start.day)}};
  milliseconds t = startDay.time_since_epoch() + hours{start.hour} + minutes{start.minute} +
                   seconds{start.second} + milliseconds{start.hundredths * 10} +
                   milliseconds{static_cast<int64_t>(ms)};
  sys_days today = floor<days>(sys_time<milliseconds>(t));
  year_month_day date{today};
  hh_mm_ss clock{t - today.time_since_epoch()};
  DateTime out;
  out.year = int(date.year());
  out.month = int(unsigned(date.month()));
  out.day = int(unsigned(date.day()));
  out.hour = int(clock.hours().count());
  out.minute = int(clock.minutes().count());
  out.second = int(clock.seconds().count());
  out.hundredths = int(clock.subseconds().count() / 10);
  return out;
}

}  // namespace

HeadlessBackend::HeadlessBackend(HeadlessOptions options)
    : script_(std::move(options.script)),
      soundLogPath_(std::move(options.soundLogPath)),
      start_(options.start),
      soundLogWritten_(soundLogPath_.empty()) {}

// The Platform is gone by now (it is built after us), so only our own file
// is touched here.
HeadlessBackend::~HeadlessBackend() {
  if (!soundLogWritten_) finish();
}

void HeadlessBackend::attach(Platform& platform) {
  platform_ = &platform;
  platform.mouse.present = true;
  platform.joystick.present = script_.usesJoystick;
  platform.joystick.rawX = JoystickDevice::kCentreX;
  platform.joystick.rawY = JoystickDevice::kCentreY;
  platform.joystick.buttons = 0;
  platform.speaker.setListener([this](int hz) { logSound(hz); });
}

void HeadlessBackend::logSound(int hz) {
  soundLog_ += std::to_string(now_) + ' ' + std::to_string(hz) + '\n';
  soundLogWritten_ = soundLogPath_.empty();
}

bool HeadlessBackend::finish() {
  if (soundLogPath_.empty()) return true;
  soundLogWritten_ = WriteReplacing(soundLogPath_, soundLog_);
  return soundLogWritten_;
}

void HeadlessBackend::pump(InputDevice device) {
  runDueCommands();
  if (deliverTo(device)) {
    pumpsWithoutIdle_ = 0;
    return;
  }
  if (++pumpsWithoutIdle_ >= kPumpsBeforeIdle) {
    pumpsWithoutIdle_ = 0;
    idleStep();
  }
}

int HeadlessBackend::idle(int /*timeoutMs*/) {
  pumpsWithoutIdle_ = 0;
  idleStep();
  return 1;
}

// One pass of a waiting game: the run ends if the script has nothing more to
// give; otherwise an event the game has ignored too long is given anyway and
// a millisecond passes.
void HeadlessBackend::idleStep() {
  runDueCommands();
  if (scriptUsedUp()) {
    finish();
    throw RunFinished{};
  }
  deliverOverdue();
  advance(1);
  runDueCommands();
}

void HeadlessBackend::delay(int ms) {
  if (ms > 0) advance(uint64_t(ms));
  runDueCommands();
}

DateTime HeadlessBackend::dateTime() { return AddMilliseconds(start_, now_); }

// Every tick crossed runs at its own millisecond, so the tune player's
// speaker changes are logged when they happen, not at the end of a delay.
void HeadlessBackend::advance(uint64_t ms) {
  uint64_t target = now_ + ms;
  for (uint64_t k = TicksBy(now_) + 1; k <= TicksBy(target); ++k) {
    now_ = TickTime(k);
    if (platform_) platform_->speaker.runTick();
  }
  now_ = target;
}

// Waits that have run out, screenshots and state dumps: these need no
// device and happen as soon as they reach the head of the script.
void HeadlessBackend::runDueCommands() {
  while (const ScriptEvent* event = head()) {
    if (event->kind == ScriptEventKind::Wait) {
      uint64_t end = headSince_ + uint64_t(event->ms);
      if (now_ < end) return;
      ++next_;
      headSince_ = end;  // what follows has been due since the wait ended
    } else if (event->kind == ScriptEventKind::Screenshot) {
      if (!writeScreenshot(event->file))
        std::fprintf(stderr, "script line %d: cannot write %s\n", event->line, event->file.c_str());
      consume();
    } else if (event->kind == ScriptEventKind::State) {
      if (!writeState(event->file))
        std::fprintf(stderr, "script line %d: cannot write %s\n", event->line, event->file.c_str());
      consume();
    } else {
      return;
    }
  }
}

// A device takes at most one scripted event per millisecond, so a press is
// seen by a whole pass of the game's loop before its release comes, even when
// one pass reads the device twice (the joystick's buttons, then its position).
bool HeadlessBackend::deviceFree(InputDevice device) const {
  return now_ >= deviceUsedUntil_[DeviceIndex(device)];
}

// The game reads a device: the head event is given if it belongs to it. A
// key waits until the game has taken the keys already in the buffer.
bool HeadlessBackend::deliverTo(InputDevice device) {
  const ScriptEvent* event = head();
  if (!event || !IsInput(*event) || DeviceOf(*event) != device) return false;
  bool ready = device == InputDevice::Keyboard ? platform_->keys.empty() : deviceFree(device);
  if (!ready) return false;
  apply(*event);
  return true;
}

// The game keeps waiting on another device: after a second the head event
// is given anyway, as a person would press the key regardless.
void HeadlessBackend::deliverOverdue() {
  const ScriptEvent* event = head();
  if (!event || !IsInput(*event) || now_ < headSince_ + kCrossDeviceMs) return;
  if (DeviceOf(*event) != InputDevice::Keyboard && !deviceFree(DeviceOf(*event))) return;
  apply(*event);
}

void HeadlessBackend::apply(const ScriptEvent& event) {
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
  deviceUsedUntil_[DeviceIndex(DeviceOf(event))] = now_ + 1;
  consume();
}

bool HeadlessBackend::writeScreenshot(const std::string& path) {
  return platform_ && WriteScreenshotPng(path, platform_->fb);
}

bool HeadlessBackend::writeState(const std::string& path) {
  if (!platform_ || !platform_->stateDump) return false;
  return WriteReplacing(path, platform_->stateDump());
}

}  // namespace tw
