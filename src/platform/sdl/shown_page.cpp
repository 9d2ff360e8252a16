#include "platform/sdl/shown_page.h"

namespace tw {

bool ShownPage::takeIfDifferent(const Framebuffer& fb) {
  if (taken_ && fb.palette == palette_ && fb.visible() == page_) return false;
  page_ = fb.visible();
  palette_ = fb.palette;
  taken_ = true;
  return true;
}

}  // namespace tw
