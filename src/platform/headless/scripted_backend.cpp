// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/headless/scripted_backend.h"

#include <algorithm>

namespace tw {

void ScriptedBackend::attach(Platform& platform) {
  inner_.attach(platform);
  feeder_.attach(platform);
}

void ScriptedBackend::pump(InputDevice device) {
  inner_.pump(device);
  uint64_t now = nowMs();
  feeder_.runDueCommands(now);
  feeder_.deliverTo(device, now);
}

// While the script lasts, the wait is cut short when its next event falls
// due, so it is given on time.
int ScriptedBackend::idle(int timeoutMs) {
  uint64_t now = nowMs();
  feeder_.runDueCommands(now);
  if (!feeder_.usedUp()) {
    feeder_.deliverOverdue(now);
    auto due = feeder_.nextDueAt(now);
    int untilDue = due ? static_cast<int>(*due - now) : 1;
    timeoutMs = std::clamp(untilDue, 1, std::max(1, timeoutMs));
  }
  return inner_.idle(timeoutMs);
}

void ScriptedBackend::delay(int ms) {
  inner_.delay(ms);
  feeder_.runDueCommands(nowMs());
}

}  // namespace tw
