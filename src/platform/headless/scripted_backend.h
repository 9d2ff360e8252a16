// Part of Tarnwick, under the MIT licence (see LICENSE).
// A window that first plays an input script: the script's events go to the
// devices as in a headless run, timed by the window's real clock, and live
// input takes over once the script is used up.
#pragma once

#include "platform/backend.h"
#include "platform/headless/script_feeder.h"

namespace tw {

class ScriptedBackend : public Backend {
 public:
  ScriptedBackend(Backend& inner, Script script) : inner_(inner), feeder_(std::move(script)) {}

  void attach(Platform& platform) override;
  void pump(InputDevice device) override;
  int idle(int timeoutMs) override;
  void delay(int ms) override;
  uint64_t nowMs() override { return inner_.nowMs(); }
  DateTime dateTime() override { return inner_.dateTime(); }
  void present() override { inner_.present(); }
  void showFatal(std::string_view text) override { inner_.showFatal(text); }
  void leaveGraphics() override { inner_.leaveGraphics(); }

 private:
  Backend& inner_;
  ScriptFeeder feeder_;
};

}  // namespace tw
