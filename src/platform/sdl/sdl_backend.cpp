// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>

#include "platform/keycodes.h"
#include "platform/local_time.h"
#include "platform/options_panel.h"
#include "platform/platform.h"
#include "platform/png.h"
#include "platform/sdl/mouse_buttons.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_joystick.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_panel_view.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/web_page.h"

namespace tw {

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
// The PC keyboard buffer holds 15 keys; more typed ahead are dropped, so a
// held key cannot pile up a flood of repeats behind a slow screen.
constexpr int kKeyBufferKeys = 15;
// How often a wait looks at a plugged-in gamepad's stick and held buttons.
constexpr int kPadLookMs = 8;

using os::LocalTime;

// The settings the window was opened with, as the options panel shows them.
PlayerSettings OpenedWith(PlayerSettings s) {
  s.scale = std::clamp(s.scale, kMinScale, kMaxScale);
  return s;
}

// tarnwick-YYYYMMDD-HHMMSS.png in dir, with -2, -3, ... added when a file
// of that name already exists.
std::filesystem::path ScreenshotPath(const std::string& dir) {
  std::tm now = LocalTime(std::time(nullptr));
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "tarnwick-%Y%m%d-%H%M%S", &now);
  std::filesystem::path base = std::filesystem::path(dir.empty() ? "." : dir) / stamp;
  std::filesystem::path path = base;
  path += ".png";
  for (int n = 2; std::filesystem::exists(path); ++n) {
    path = base;
    path += "-" + std::to_string(n) + ".png";
  }
  return path;
}

// The text event a key produces is queued right behind its key event, so
// looking at the next event tells whether this key typed a character.
bool NextEventIsText() {
  SDL_Event next;
  return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
         next.type == SDL_TEXTINPUT;
}

// Without a display SDL falls back to drivers that draw nowhere; a window
// nobody can see is a failure unless the user asked for such a driver.
bool HasVisibleDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  if (SDL_getenv("SDL_VIDEODRIVER") != nullptr) return true;
  for (const char* invisible : {"offscreen", "dummy", "evdev"})
    if (SDL_strcasecmp(driver, invisible) == 0) return false;
  return true;
}

void SetHints() {
  // Ctrl+C and SIGTERM end the program as usual instead of becoming a
  // window-close request.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The click that focuses the window also counts as a click.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  PrepareForThePage();
}

}  // namespace

class SdlBackend::Impl {
 public:
  Impl(const SdlOptions& options, std::unique_ptr<SdlScreen> screen)
      : options_(options),
        screen_(std::move(screen)),
        playerFullscreen_(screen_->isFullscreen()),
        startTicks_(SDL_GetTicks64()),
        settings_(OpenedWith(options.settings)) {}
  ~Impl();

  void attach(Platform& platform);
  void stopSound() { sound_.reset(); }
  void pump(InputDevice device);
  int idle(int timeoutMs);
  void delay(int ms);
  uint64_t nowMs() const {
    return SDL_GetTicks64() - startTicks_ - static_cast<uint64_t>(panelMs_);
  }
  DateTime dateTime() const;
  void present();
  void showFatal(std::string_view text);
  void leaveGraphics();
  void showBlack() { screen_->render(); }
  SdlWindowState windowState() const;
  void openOptionsPanel();

 private:
  void handlePendingEvents();
  void handleQueuedEvents();
  void handleEvent(const SDL_Event& event);
  void handleKeyDown(const SDL_KeyboardEvent& key);
  void handleText(const char* text);
  void handleWindowEvent(const SDL_WindowEvent& window);
  void handleMouse(int wx, int wy);
  void handleMouseButton(int button, bool down);
  void forgetMouseButtons();
  void updateJoystick();
  void handlePadEvent(const SDL_Event& e);
  void workPanelWithPad(uint8_t button);
  void movePads();
  void pushKeyBytes(const std::vector<uint8_t>& bytes);

  double preciseNowMs() const;
  bool pageDirty() const;
  double msUntilPresentDue() const;
  void presentIfDue();
  void presentNow();
  void waitUntil(double deadlineMs, bool stopOnInput);

  void toggleFullscreen();
  void saveScreenshot();

  bool panelTakesEvent(const SDL_Event& event);
  void feedPanelKeys(const std::vector<uint8_t>& bytes);
  void takePanelOutcome(const PanelOutcome& outcome);
  void applyPanelSetting(PanelItem item);
  void resizeToScale();
  void holdWhilePanelOpen();

  SdlOptions options_;
  std::unique_ptr<SdlScreen> screen_;
  std::unique_ptr<SdlSound> sound_;
  SdlJoystick joystick_;
  std::unique_ptr<SdlGamepads> pads_;  // made when the platform is attached
  Platform* platform_ = nullptr;
  // Fullscreen as the player chose it; leaving graphics for the last words
  // turns it off without the player asking.
  bool playerFullscreen_;

  uint64_t startTicks_;
  uint64_t shownChange_ = 0;
  bool shownOnce_ = false;
  bool redrawNeeded_ = true;
  bool graphicsLeft_ = false;  // the window was hidden for the last words
  double lastPresentMs_ = -kNever;
  double lastEventPumpMs_ = -kNever;
  bool joystickEvent_ = false;
  uint64_t inputCount_ = 0;  // bumped by every change the game can notice
  bool swallowText_ = false;
  MouseButtons buttons_;

  PlayerSettings settings_;  // as the options panel last left them
  OptionsPanel panel_;
  SdlPanelView panelView_;
  std::vector<uint32_t> panelArgb_;
  bool panelOpen_ = false;
  bool panelHeld_ = false;   // the game is held in holdWhilePanelOpen
  bool panelDirty_ = false;  // the panel's picture is to be drawn again
  double panelMs_ = 0;       // the time the panel was open, off the game's clock
};

SdlBackend::Impl::~Impl() {
  stopSound();
  SDL_StopTextInput();
}

void SdlBackend::Impl::attach(Platform& platform) {
  platform_ = &platform;
  platform_->mouse.present = true;
  pads_ = std::make_unique<SdlGamepads>(platform_->gamepads);
  platform_->gamepads.onOptions = [this] { openOptionsPanel(); };
  sound_ = std::make_unique<SdlSound>(platform_->speaker, options_.settings.mute,
                                      options_.settings.volume);
  // Devices already plugged in announce themselves with events: open them
  // now, so the game finds the joystick on its first look.
  handlePendingEvents();
}

// --- Events ---------------------------------------------------------------

// One trip to the window system, then everything it brought.
void SdlBackend::Impl::handlePendingEvents() {
  SDL_PumpEvents();
  lastEventPumpMs_ = preciseNowMs();
  handleQueuedEvents();
}

// The events already in the queue, without asking the window system again.
void SdlBackend::Impl::handleQueuedEvents() {
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
    handleEvent(event);
  updateJoystick();
  movePads();
  holdWhilePanelOpen();
}

void SdlBackend::Impl::handleEvent(const SDL_Event& e) {
  if (panelTakesEvent(e)) return;
  switch (e.type) {
    case SDL_QUIT:
      if (platform_) platform_->requestClose();
      ++inputCount_;
      break;
    case SDL_KEYDOWN: handleKeyDown(e.key); break;
    case SDL_TEXTINPUT: handleText(e.text.text); break;
    case SDL_MOUSEMOTION: handleMouse(e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      handleMouse(e.button.x, e.button.y);
      handleMouseButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_WINDOWEVENT: handleWindowEvent(e.window); break;
    case SDL_JOYDEVICEADDED:
      joystick_.handleAdded(e.jdevice.which);
      joystickEvent_ = true;
      break;
    case SDL_JOYDEVICEREMOVED:
      joystick_.handleRemoved(e.jdevice.which);
      joystickEvent_ = true;
      break;
    case SDL_JOYAXISMOTION:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: joystickEvent_ = true; break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: handlePadEvent(e); break;
    case SDL_AUDIODEVICEREMOVED:
      if (!e.adevice.iscapture && sound_) sound_->handleDeviceRemoved(e.adevice.which);
      break;
    case SDL_RENDER_TARGETS_RESET: redrawNeeded_ = true; break;
    case SDL_RENDER_DEVICE_RESET:
      screen_->recreateTextures();
      shownOnce_ = false;  // upload the page again
      break;
    default: break;
  }
}

void SdlBackend::Impl::handleKeyDown(const SDL_KeyboardEvent& key) {
  SDL_Scancode sc = key.keysym.scancode;
  uint16_t mods = key.keysym.mod;
  // Window commands, not game keys.
  if ((sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && (mods & KMOD_ALT)) {
    if (!key.repeat) toggleFullscreen();
    swallowText_ = true;
    return;
  }
  if (sc == SDL_SCANCODE_F12) {
    if (!key.repeat) saveScreenshot();
    swallowText_ = true;
    return;
  }
  KeyDownResult result = TranslateKeyDown(sc, mods);
  if (result.textReplaces && NextEventIsText()) {
    swallowText_ = false;  // the keypad types a digit: it comes as that text
    return;
  }
  swallowText_ = result.swallowText;
  pushKeyBytes(result.bytes);
}

void SdlBackend::Impl::handleText(const char* text) {
  if (swallowText_) {
    swallowText_ = false;
    return;
  }
  pushKeyBytes(TranslateText(text));
}

void SdlBackend::Impl::pushKeyBytes(const std::vector<uint8_t>& bytes) {
  if (panelOpen_) return feedPanelKeys(bytes);
  if (!platform_ || bytes.empty()) return;
  KeyBuffer& keys = platform_->keys;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (keys.keyCount() >= kKeyBufferKeys) break;
    if (bytes[i] == 0 && i + 1 < bytes.size()) {
      keys.pushExtended(bytes[++i]);
    } else {
      keys.pushPlain(bytes[i]);
    }
  }
  ++inputCount_;
}

void SdlBackend::Impl::handleWindowEvent(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
      if (platform_) platform_->requestClose();
      ++inputCount_;
      break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: screen_->updateRefreshRate(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // A button released while another window has the mouse is never
      // reported here.
      forgetMouseButtons();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      screen_->noteWindowSize();
      redrawNeeded_ = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: redrawNeeded_ = true; break;
    default: break;
  }
}

// A mouse position in window coordinates.
void SdlBackend::Impl::handleMouse(int wx, int wy) {
  if (!platform_) return;
  MouseDevice& mouse = platform_->mouse;
  int oldX = mouse.x, oldY = mouse.y;
  ScreenPoint p = screen_->windowToScreen(wx, wy);
  mouse.moveTo(p.x, p.y);
  if (mouse.x != oldX || mouse.y != oldY) ++inputCount_;
}

void SdlBackend::Impl::handleMouseButton(int button, bool down) {
  int bit = button == SDL_BUTTON_LEFT ? 1 : button == SDL_BUTTON_RIGHT ? 2 : 0;
  if (!platform_ || bit == 0) return;
  if (down)
    buttons_.press(bit);
  else
    buttons_.release(bit, preciseNowMs());
  platform_->mouse.buttons = buttons_.mask();
  ++inputCount_;
}

void SdlBackend::Impl::forgetMouseButtons() {
  buttons_.clear();
  if (platform_) platform_->mouse.buttons = 0;
}

void SdlBackend::Impl::updateJoystick() {
  if (!platform_ || !joystickEvent_) return;
  joystickEvent_ = false;
  JoystickDevice& stick = platform_->joystick;
  JoystickDevice before = stick;
  // With no plain joystick, a gamepad may be playing the joystick.
  if (joystick_.isOpen() || !platform_->gamepads.anyConnected()) joystick_.read(stick);
  if (stick.present != before.present || stick.rawX != before.rawX || stick.rawY != before.rawY ||
      stick.buttons != before.buttons)
    ++inputCount_;
}

// A gamepad's event plays on the keyboard, the mouse or the joystick; any of
// them is input the game may be waiting for.
void SdlBackend::Impl::handlePadEvent(const SDL_Event& e) {
  if (!pads_) return;
  if (panelOpen_ && e.type == SDL_CONTROLLERBUTTONDOWN) return workPanelWithPad(e.cbutton.button);
  if (panelOpen_ && e.type == SDL_CONTROLLERAXISMOTION) return;
  const uint64_t now = nowMs();
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: pads_->handleAdded(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: pads_->handleRemoved(e.cdevice.which); break;
    case SDL_CONTROLLERAXISMOTION: pads_->handleAxis(e.caxis, now); break;
    case SDL_CONTROLLERBUTTONDOWN: pads_->handleButton(e.cbutton, true, now); break;
    case SDL_CONTROLLERBUTTONUP: pads_->handleButton(e.cbutton, false, now); break;
    default: return;
  }
  ++inputCount_;
}

// While the options panel is open a pad works it as the keys do: the d-pad
// chooses and changes, A is Enter, B is Esc, Start closes it. (Releases
// still reach the pads, so that a button held when the panel opened is let
// go there too.)
void SdlBackend::Impl::workPanelWithPad(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return pushKeyBytes(std::vector<uint8_t>{0, scan::kUp});
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return pushKeyBytes(std::vector<uint8_t>{0, scan::kDown});
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return pushKeyBytes(std::vector<uint8_t>{0, scan::kLeft});
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return pushKeyBytes(std::vector<uint8_t>{0, scan::kRight});
    case SDL_CONTROLLER_BUTTON_A: return pushKeyBytes(std::vector<uint8_t>{'\r'});
    case SDL_CONTROLLER_BUTTON_B: return pushKeyBytes(std::vector<uint8_t>{27});
    case SDL_CONTROLLER_BUTTON_START: return openOptionsPanel();
    default: return;
  }
}

// A stick held over moves the pointer and a held button repeats with time,
// without events: what they did wakes a waiting game.
void SdlBackend::Impl::movePads() {
  if (!platform_ || !platform_->gamepads.anyConnected()) return;
  const MouseDevice& mouse = platform_->mouse;
  const int x = mouse.x, y = mouse.y;
  const size_t keys = platform_->keys.bytes.size();
  platform_->gamepads.update(nowMs());
  if (mouse.x != x || mouse.y != y || platform_->keys.bytes.size() != keys) ++inputCount_;
}

// --- Waiting and presenting ----------------------------------------------

double SdlBackend::Impl::preciseNowMs() const {
  static const double kCountsPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
  return static_cast<double>(SDL_GetPerformanceCounter()) / kCountsPerMs;
}

bool SdlBackend::Impl::pageDirty() const {
  return redrawNeeded_ || !shownOnce_ || (platform_ && platform_->fb.changeCount != shownChange_);
}

double SdlBackend::Impl::msUntilPresentDue() const {
  if (!pageDirty()) return kNever;
  return std::max(0.0, lastPresentMs_ + screen_->refreshIntervalMs() - preciseNowMs());
}

void SdlBackend::Impl::presentIfDue() {
  if (msUntilPresentDue() <= 0.0) presentNow();
}

void SdlBackend::Impl::presentNow() {
  // The next slot counts from when this one began, so the time the drawing
  // takes does not stretch the period.
  double startMs = preciseNowMs();
  bool show = redrawNeeded_ || !shownOnce_;
  if (platform_) {
    const Framebuffer& fb = platform_->fb;
    if (!shownOnce_ || fb.changeCount != shownChange_) show = screen_->upload(fb) || show;
    shownChange_ = fb.changeCount;
    shownOnce_ = true;
  }
  redrawNeeded_ = false;
  // A page drawn over with what it already showed needs no frame, and the
  // next real change need not wait for a refresh slot.
  if (!show) return;
  lastPresentMs_ = startMs;
  screen_->render();
}

// Sleeps in the event queue until the deadline, handling every event and
// presenting when a present falls due; with stopOnInput, returns as soon as
// input for the game arrived.
void SdlBackend::Impl::waitUntil(double deadlineMs, bool stopOnInput) {
  uint64_t inputBefore = inputCount_;
  const double panelBefore = panelMs_;
  for (;;) {
    presentIfDue();
    if (stopOnInput && inputCount_ != inputBefore) return;
    // The time the options panel was open meanwhile does not count.
    double deadline = deadlineMs + (panelMs_ - panelBefore);
    double now = preciseNowMs();
    if (now >= deadline) {
      // A wait of no time still takes in what has arrived.
      if (lastEventPumpMs_ < now - 1.0) handlePendingEvents();
      return;
    }
    double wait = std::min(deadline - now, msUntilPresentDue());
    // Rounded up: waking a fraction early would only loop round again.
    int waitMs = std::max(1, static_cast<int>(std::ceil(wait)));
    // A pad's stick moves the pointer as time passes: look again soon.
    if (platform_ && platform_->gamepads.anyConnected()) waitMs = std::min(waitMs, kPadLookMs);
    // The wait asks the window system for events itself, at once and again
    // whenever its connection stirs.
    SDL_Event event;
    bool got = WaitForWindowEvent(event, waitMs);
    lastEventPumpMs_ = preciseNowMs();
    if (got) handleEvent(event);
    handleQueuedEvents();
  }
}

void SdlBackend::Impl::pump(InputDevice device) {
  bool mouse = device == InputDevice::Mouse && platform_;
  if (mouse) buttons_.beginRead(preciseNowMs());
  // Asking the window system for events costs system calls; a game loop that
  // polls in a tight loop gets them once a millisecond.
  if (preciseNowMs() - lastEventPumpMs_ >= 1.0) handlePendingEvents();
  presentIfDue();
  if (mouse) {
    buttons_.endRead();
    platform_->mouse.buttons = buttons_.mask();
  }
}

int SdlBackend::Impl::idle(int timeoutMs) {
  uint64_t start = nowMs();
  waitUntil(preciseNowMs() + std::max(0, timeoutMs), true);
  return static_cast<int>(nowMs() - start);
}

void SdlBackend::Impl::delay(int ms) { waitUntil(preciseNowMs() + std::max(0, ms), false); }

void SdlBackend::Impl::present() {
  if (!pageDirty()) return;
  double due = msUntilPresentDue();
  if (due > 0.0) waitUntil(preciseNowMs() + due, false);
  if (pageDirty()) presentNow();
}

// --- Window commands, time, messages ---------------------------------------

void SdlBackend::Impl::toggleFullscreen() {
  screen_->toggleFullscreen();
  playerFullscreen_ = screen_->isFullscreen();
  redrawNeeded_ = true;
  settings_.fullscreen = playerFullscreen_;
  panel_.showFullscreen(playerFullscreen_);
  panelDirty_ = panelOpen_;
}

SdlWindowState SdlBackend::Impl::windowState() const {
  SdlWindowState state;
  state.fullscreen = playerFullscreen_;
  WindowSize size = screen_->windowedSize(), opened = screen_->openedSize();
  state.width = size.w;
  state.height = size.h;
  state.resized = size.w != opened.w || size.h != opened.h;
  return state;
}

void SdlBackend::Impl::saveScreenshot() {
  if (!platform_) return;
  std::string dir =
      options_.gameDirectory.empty() ? platform_->files.directory() : options_.gameDirectory;
  std::filesystem::path path = ScreenshotPath(dir);
  if (WriteScreenshotPng(path.string(), platform_->fb))
    SDL_Log("Screenshot saved as %s", path.string().c_str());
  else
    SDL_Log("Cannot write the screenshot %s", path.string().c_str());
}

DateTime SdlBackend::Impl::dateTime() const {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::tm t = LocalTime(system_clock::to_time_t(now));
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  DateTime dt;
  dt.year = t.tm_year + 1900;
  dt.month = t.tm_mon + 1;
  dt.day = t.tm_mday;
  dt.hour = t.tm_hour;
  dt.minute = t.tm_min;
  dt.second = t.tm_sec;
  dt.hundredths = static_cast<int>(ms / 10);
  return dt;
}

void SdlBackend::Impl::showFatal(std::string_view text) {
  std::string message(text);
  // A message box may open behind a fullscreen window.
  if (screen_->isFullscreen()) screen_->toggleFullscreen();
  SDL_Window* parent = graphicsLeft_ ? nullptr : screen_->window();
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, options_.title.c_str(), message.c_str(),
                               parent) != 0) {
    std::fputs(message.c_str(), stderr);
    if (message.empty() || message.back() != '\n') std::fputc('\n', stderr);
  }
}

// The program's last words go to the console: the window goes away first,
// as the screen went back to text on the old machines.
void SdlBackend::Impl::leaveGraphics() {
  if (graphicsLeft_) return;
  graphicsLeft_ = true;
  if (screen_->isFullscreen()) screen_->toggleFullscreen();
  SDL_HideWindow(screen_->window());
}

// --- The options panel -----------------------------------------------------

void SdlBackend::Impl::openOptionsPanel() {
  if (panelOpen_) {
    panelOpen_ = false;
    return;
  }
  settings_.fullscreen = playerFullscreen_;
  panel_.open(settings_);
  panelOpen_ = true;
  panelDirty_ = true;
}

// F11 at any time, and while the panel is open the mouse and the close
// request; the panel's keys come through pushKeyBytes, as a pad's keys may.
bool SdlBackend::Impl::panelTakesEvent(const SDL_Event& e) {
  if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11) {
    if (!e.key.repeat) openOptionsPanel();
    swallowText_ = true;
    return true;
  }
  if (!panelOpen_) return false;
  switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP: return true;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) {
        ScreenPoint p = screen_->windowToScreen(e.button.x, e.button.y);
        takePanelOutcome(panel_.click(p.x, p.y));
      }
      return true;
    case SDL_RENDER_DEVICE_RESET:
      panelView_.hide(*screen_);
      panelDirty_ = true;
      return false;
    case SDL_QUIT: panelOpen_ = false; return false;  // the game answers it
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) panelOpen_ = false;
      return false;
    default: return false;
  }
}

void SdlBackend::Impl::feedPanelKeys(const std::vector<uint8_t>& bytes) {
  for (size_t i = 0; i < bytes.size() && panelOpen_; ++i) {
    bool extended = bytes[i] == 0 && i + 1 < bytes.size();
    takePanelOutcome(panel_.key(extended ? bytes[++i] : bytes[i], extended));
  }
}

void SdlBackend::Impl::takePanelOutcome(const PanelOutcome& outcome) {
  if (outcome.changed) applyPanelSetting(outcome.item);
  if (outcome.redraw) panelDirty_ = true;
  if (outcome.closed) panelOpen_ = false;
}

// The panel's new value goes to work at once and is remembered.
void SdlBackend::Impl::applyPanelSetting(PanelItem item) {
  settings_ = panel_.settings();
  const PlayerSettings& s = settings_;
  switch (item) {
    case PanelItem::Scale: resizeToScale(); break;
    case PanelItem::Fullscreen:
      if (screen_->isFullscreen() != s.fullscreen) toggleFullscreen();
      break;
    case PanelItem::Aspect:
    case PanelItem::IntegerScaling:
      screen_->setShape(s.squarePixels, s.integerScaling);
      // A window at its scale's size keeps to that size in the new shape.
      if (item == PanelItem::Aspect && s.windowWidth == 0) resizeToScale();
      break;
    case PanelItem::Volume:
      if (sound_) sound_->setVolume(s.volume);
      break;
    case PanelItem::Mute:
      if (!platform_) break;
      // Muted means no audio device at all, as at the start of a run.
      sound_.reset();
      sound_ = std::make_unique<SdlSound>(platform_->speaker, s.mute, s.volume);
      sound_->setPaused(true);
      break;
    case PanelItem::Printer:
      if (platform_) {
        std::string dir =
            options_.gameDirectory.empty() ? platform_->files.directory() : options_.gameDirectory;
        platform_->printer.chooseDestination(settings_.printer, dir);
      }
      break;
    case PanelItem::Close: break;
  }
  redrawNeeded_ = true;
  if (options_.settingsChanged) options_.settingsChanged(settings_);
}

// The window at the size of the chosen scale, centred again on its display
// so that a window grown bigger stays on it.
void SdlBackend::Impl::resizeToScale() {
  screen_->resizeWindow(WindowSizeForScale(settings_.scale, settings_.squarePixels));
  if (screen_->isFullscreen()) return;
  SDL_Window* window = screen_->window();
  int display = std::max(0, SDL_GetWindowDisplayIndex(window));
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                        SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

// Like a message box, the panel keeps the game waiting inside the backend
// call that saw it open: the game's pages stay as they were, its sound and
// clock stand still, and the panel is drawn over the page in a texture of
// its own.
void SdlBackend::Impl::holdWhilePanelOpen() {
  if (!panelOpen_ || panelHeld_) return;
  panelHeld_ = true;
  const double start = preciseNowMs();
  if (pageDirty()) presentNow();
  if (sound_) sound_->setPaused(true);
  SDL_ShowCursor(SDL_ENABLE);  // the game's pointer stands still meanwhile
  while (panelOpen_) {
    if (panelDirty_) {
      panel_.render(panelArgb_);
      panelView_.show(*screen_, panelArgb_);
      panelDirty_ = false;
      redrawNeeded_ = true;
    }
    if (redrawNeeded_) {
      screen_->render();
      redrawNeeded_ = false;
    }
    SDL_Event event;
    bool got = WaitForWindowEvent(event, 100);
    lastEventPumpMs_ = preciseNowMs();
    if (got) handleEvent(event);
    handleQueuedEvents();
  }
  panelView_.hide(*screen_);
  SDL_ShowCursor(SDL_DISABLE);
  forgetMouseButtons();
  if (sound_) sound_->setPaused(false);
  panelMs_ += preciseNowMs() - start;
  redrawNeeded_ = true;
  presentNow();
  panelHeld_ = false;
}

// --- SdlBackend -------------------------------------------------------------

Result<std::unique_ptr<SdlBackend>> SdlBackend::create(const SdlOptions& options) {
  SetHints();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0)
    return Fail(std::string(SDL_GetError()));
  if (!HasVisibleDisplay()) {
    std::string error = std::string("No display to open a window on (only the ") +
                        SDL_GetCurrentVideoDriver() + " video driver is available)";
    SDL_Quit();
    return Fail(std::move(error));
  }
  Result<std::unique_ptr<SdlScreen>> screen = SdlScreen::create(options);
  if (!screen) {
    SDL_Quit();
    return Fail(screen.reason());
  }
  // Controllers are welcome but not needed.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
  SDL_StartTextInput();
  ConnectToThePage();
  auto impl = std::make_unique<Impl>(options, std::move(screen).value());
  impl->showBlack();
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlBackend::~SdlBackend() {
  impl_.reset();
  SDL_Quit();
}

void SdlBackend::stopSound() { impl_->stopSound(); }
SdlWindowState SdlBackend::windowState() const { return impl_->windowState(); }
void SdlBackend::openOptionsPanel() { impl_->openOptionsPanel(); }
void SdlBackend::attach(Platform& platform) { impl_->attach(platform); }
void SdlBackend::pump(InputDevice device) { impl_->pump(device); }
int SdlBackend::idle(int timeoutMs) { return impl_->idle(timeoutMs); }
void SdlBackend::delay(int ms) { impl_->delay(ms); }
uint64_t SdlBackend::nowMs() { return impl_->nowMs(); }
DateTime SdlBackend::dateTime() { return impl_->dateTime(); }
void SdlBackend::present() { impl_->present(); }
void SdlBackend::showFatal(std::string_view text) { impl_->showFatal(text); }
void SdlBackend::leaveGraphics() { impl_->leaveGraphics(); }

}  // namespace tw
