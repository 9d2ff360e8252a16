// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/sdl/shown_page.h"

namespace tw {

const std::vector<RowSpan>& ShownPage::takeChangedRows(const Framebuffer& fb) {
  changed_.clear();
  const Page& page = fb.visible();
  if (!taken_ || fb.palette != palette_) {
    // A palette register recolours every pixel of its index, wherever it is.
    page_ = page;
    palette_ = fb.palette;
    taken_ = true;
    changed_.push_back({0, kScreenHeight});
    return changed_;
  }
  for (int y = 0; y < kScreenHeight; ++y) {
    if (page[y] == page_[y]) continue;
    page_[y] = page[y];
    noteChangedRow(y);
  }
  return changed_;
}

void ShownPage::noteChangedRow(int y) {
  if (!changed_.empty()) {
    RowSpan& last = changed_.back();
    if (y - (last.first + last.count) <= kJoinGap) {
      last.count = y + 1 - last.first;
      return;
    }
  }
  changed_.push_back({y, 1});
}

}  // namespace tw
