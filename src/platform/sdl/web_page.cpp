#include "platform/sdl/web_page.h"

#include "platform/files.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace tw {

#ifdef __EMSCRIPTEN__

namespace {

// The page's own function stores the game directory in IndexedDB; a page
// without it (a test page) keeps the files for the visit alone.
void StoreFilesInThePage() {
  EM_ASM({
    if (typeof tarnwickSaveFiles == = "function") tarnwickSaveFiles();
  });
}

}  // namespace

void ConnectToThePage() { SetFilesChangedListener(StoreFilesInThePage); }

#else

void ConnectToThePage() {}

#endif

}  // namespace tw
