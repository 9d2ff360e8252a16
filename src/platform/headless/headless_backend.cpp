// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/headless/headless_backend.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/platform.h"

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
    : feeder_(std::move(options.script)),
      source_(std::move(options.source)),
      soundLogPath_(std::move(options.soundLogPath)),
      start_(options.start),
      soundLogWritten_(soundLogPath_.empty()) {}

// The Platform is gone by now (it is built after us), so only our own file
// is touched here.
HeadlessBackend::~HeadlessBackend() {
  // Too late to tell anyone: the run's own call of finish() reported.
  if (!soundLogWritten_) (void)finish();
}

void HeadlessBackend::attach(Platform& platform) {
  platform_ = &platform;
  platform.mouse.present = true;
  platform.joystick.present = false;
  feeder_.attach(platform);
  platform.speaker.setListener([this](int hz) { logSound(hz); });
}

void HeadlessBackend::replaceScript(Script script) {
  feeder_ = ScriptFeeder(std::move(script));
  pumpsWithoutIdle_ = 0;
  if (platform_) feeder_.attach(*platform_);
}

void HeadlessBackend::logSound(int hz) {
  soundLog_ += std::to_string(now_) + ' ' + std::to_string(hz) + '\n';
  soundLogWritten_ = soundLogPath_.empty();
}

Status HeadlessBackend::finish() {
  if (soundLogPath_.empty()) return Done();
  Status written = ReplaceFileContent(soundLogPath_, soundLog_);
  soundLogWritten_ = written.ok();
  return written;
}

void HeadlessBackend::pump(InputDevice device) {
  feeder_.runDueCommands(now_);
  if (feeder_.deliverTo(device, now_)) {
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

// One pass of a waiting game: the run ends if the script, and the source
// asked for more, have nothing more to give; otherwise an event the game has
// ignored too long is given anyway and a millisecond passes.
void HeadlessBackend::idleStep() {
  feeder_.runDueCommands(now_);
  if (scriptUsedUp() && !refillFromSource()) {
    // Written again, and reported, by the runner's own call once the run is over.
    (void)finish();
    throw RunFinished{};
  }
  feeder_.deliverOverdue(now_);
  advance(1);
  feeder_.runDueCommands(now_);
}

bool HeadlessBackend::refillFromSource() {
  if (!source_) return false;
  feeder_.append(source_(InputRequest{now_, feeder_.dueSince()}));
  return !scriptUsedUp();
}

void HeadlessBackend::delay(int ms) {
  if (ms > 0) advance(uint64_t(ms));
  feeder_.runDueCommands(now_);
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

Status HeadlessBackend::writeScreenshot(const std::string& path) {
  return feeder_.writeScreenshot(path);
}

Status HeadlessBackend::writeState(const std::string& path) { return feeder_.writeState(path); }

}  // namespace tw
