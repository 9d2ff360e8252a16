// Part of Tarnwick, under the MIT licence (see LICENSE).
// The windowed backend: an SDL2 window that shows the visible page at 4:3,
// real time, keyboard, mouse and game controller input, and an audio device
// that plays the speaker and drives the timer tick.
//
// This header includes no SDL header, so main.cpp can use it while SDL stays
// inside this folder.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/result.h"
#include "platform/settings.h"

namespace tw {

struct SdlOptions {
  // The window, the sound and the printer the run starts with, as the
  // options panel then shows them:
  // - the window is scale * 640 wide (a scale below 1 counts as 1), or the
  //   size given, in the desktop's window units; reduced when the desktop
  //   is smaller; fullscreen on the desktop at start (Alt+Enter toggles);
  // - square pixels show the page at 640 x 350 instead of 4:3;
  // - integer scaling shows the page at the largest whole multiple of its
  //   350 rows that fits (640 columns each too with square pixels, the
  //   nearest 4:3 width otherwise), unsmoothed, black all round;
  // - muted, there is no audio device and the tick runs off a timer;
  // - the printer is the destination the panel starts from (empty: LPT1.TXT
  //   in the game directory).
  PlayerSettings settings;
  // Where F12 screenshots go; empty = the platform's game directory.
  std::string gameDirectory;
  std::string title = "Tarnwick";
  // Called with all the settings each time the options panel changes one,
  // once it is applied: to remember them.
  std::function<void(const PlayerSettings&)> settingsChanged;
};

// The window as the player left it, for remembering between runs.
struct SdlWindowState {
  bool fullscreen = false;    // as last chosen at start or with Alt+Enter
  int width = 0, height = 0;  // the window's size out of fullscreen
  bool resized = false;       // that size differs from the one it opened at
};

class SdlBackend : public Backend {
 public:
  // Opens the window. A failure's reason is SDL's description (e.g. "No
  // available video device"); nothing is left open.
  static Result<std::unique_ptr<SdlBackend>> create(const SdlOptions& options);
  ~SdlBackend() override;

  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Stops the audio callback and the tick timer, which call into the
  // platform's speaker from their own threads. Call it before the Platform
  // goes away; the destructor calls it too. Safe to call twice.
  void stopSound();

  SdlWindowState windowState() const;

  // Opens the options panel over the game, or closes it when it is open
  // (F11 does the same). While it is open the game waits: its input calls
  // get nothing and its clock stands still. The panel is steered with the
  // arrow keys, Enter and Esc, and the mouse.
  void openOptionsPanel();

  void attach(Platform& platform) override;
  void pump(InputDevice device) override;
  int idle(int timeoutMs) override;
  void delay(int ms) override;
  uint64_t nowMs() override;
  DateTime dateTime() override;
  // Shows the visible page if it changed. When a page was shown less than a
  // display refresh ago this waits for the next refresh (handling events
  // meanwhile), so that each call is seen on its own: a scroll made of
  // several steps slides visibly.
  void present() override;
  void showFatal(std::string_view text) override;
  void leaveGraphics() override;

 private:
  class Impl;
  explicit SdlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tw
