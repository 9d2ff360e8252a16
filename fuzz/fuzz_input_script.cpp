// Part of Tarnwick, under the MIT licence (see LICENSE).
// Input scripts for headless runs: parsed, and a script that parses has its
// events given to the input devices as a run would give them, waits and all
// (the screenshot and state commands are left out: the harness writes no
// file an input names). Every key event is one whole key.
#include <string>

#include "fuzz_rig.h"
#include "platform/headless/script.h"
#include "platform/headless/script_feeder.h"

namespace tw::fuzz {
namespace {

constexpr InputDevice kDevices[] = {InputDevice::Keyboard, InputDevice::Mouse,
                                    InputDevice::Joystick};

bool WritesAFile(const ScriptEvent& e) {
  return e.kind == ScriptEventKind::Screenshot || e.kind == ScriptEventKind::State;
}

// A plain key is one byte other than 0; an extended key is 0 and its scan code.
bool IsWholeKey(const std::vector<uint8_t>& bytes) {
  return (bytes.size() == 1 && bytes[0] != 0) || (bytes.size() == 2 && bytes[0] == 0);
}

// Each pass: what is due is given to whichever device takes it, the keys
// are read, and time moves to the end of a pending wait or by a millisecond.
void Deliver(Platform& platform, Script script) {
  std::erase_if(script.events, WritesAFile);
  const size_t events = script.events.size();
  ScriptFeeder feeder(std::move(script));
  feeder.attach(platform);
  uint64_t now = 0;
  for (size_t pass = 0; !feeder.usedUp(); ++pass) {
    if (pass > 4 * events + 16) Fail("the script's events are not all given");
    feeder.runDueCommands(now);
    for (InputDevice device : kDevices) feeder.deliverTo(device, now);
    platform.keys.clear();
    now = feeder.nextDueAt(now).value_or(now + 1);
  }
}

void ParseInputScript(std::string_view text) {
  static FuzzGame rig;
  rig.reset();
  Result<Script, ScriptError> script = ParseScript(text);
  if (!script) {
    const ScriptError& error = script.reason();
    if (error.line < 1 || error.reason.empty()) Fail("a refusal that names no line");
    return;
  }
  for (const ScriptEvent& e : script->events)
    if (e.kind == ScriptEventKind::Key && !IsWholeKey(e.bytes))
      Fail("script line " + std::to_string(e.line) + " gives no whole key");
  Deliver(rig.platform(), std::move(*script));
}

}  // namespace
}  // namespace tw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::ParseInputScript(tw::fuzz::AsText(data, size));
  return 0;
}
