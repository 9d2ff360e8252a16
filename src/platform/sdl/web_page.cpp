#include "platform/sdl/web_page.h"

#include <algorithm>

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

}  // namespace

void ConnectToThePage() { SetFilesChangedListener(StoreFilesInThePage); }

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

void ConnectToThePage() {}

bool WaitForWindowEvent(SDL_Event& event, int timeoutMs) {
  return SDL_WaitEventTimeout(&event, timeoutMs) == 1;
}

#endif

}  // namespace tw
