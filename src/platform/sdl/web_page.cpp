// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/sdl/web_page.h"

#include <algorithm>
#include <atomic>

#include "platform/files.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace tw {

#ifdef __EMSCRIPTEN__

namespace {

// How long one step of a wait sleeps: input waits for the page at most
// this long, and an idle game wakes fifty times a second at most.
constexpr int kWaitStepMs = 20;

// The page's own function stores the game directory in IndexedDB; a page
// without it (a test page) keeps the files for the visit alone.
void StoreFilesInThePage() {
  // clang-format off
  EM_ASM({
    if (typeof tarnwickSaveFiles == "function") tarnwickSaveFiles();
  });
  // clang-format on
}

std::atomic<bool> pageMuted{false};

}  // namespace

void PrepareForThePage() {
  // Keys reach the game only while its canvas has focus, so the page's own
  // buttons and the rest of the browser keep theirs.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
}

void ConnectToThePage() { SetFilesChangedListener(StoreFilesInThePage); }

bool PageMutesTheSound() { return pageMuted.load(std::memory_order_relaxed); }

bool WaitForWindowEvent(SDL_Event& event, int timeoutMs) {
  if (SDL_PollEvent(&event) == 1) return true;
  for (int waited = 0; waited < timeoutMs;) {
    const int step = std::min(kWaitStepMs, timeoutMs - waited);
    emscripten_sleep(static_cast<unsigned>(step));
    waited += step;
    if (SDL_PollEvent(&event) == 1) return true;
  }
  return false;
}

#else

void PrepareForThePage() {}

void ConnectToThePage() {}

bool PageMutesTheSound() { return false; }

bool WaitForWindowEvent(SDL_Event& event, int timeoutMs) {
  return SDL_WaitEventTimeout(&event, timeoutMs) == 1;
}

#endif

}  // namespace tw

#ifdef __EMSCRIPTEN__
// Called by the page's mute button (and with the choice it kept on load).
extern "C" EMSCRIPTEN_KEEPALIVE void tarnwick_set_muted(int muted) {
  tw::pageMuted.store(muted != 0, std::memory_order_relaxed);
}

// What the page last asked for, as the program holds it.
extern "C" EMSCRIPTEN_KEEPALIVE int tarnwick_muted() { return tw::PageMutesTheSound() ? 1 : 0; }
#endif
