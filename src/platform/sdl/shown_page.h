// Part of Tarnwick, under the MIT licence (see LICENSE).
// The picture the window last showed, kept to tell which rows of a page
// marked as changed really look different. The game redraws things in place
// (the boat is put on the map again on every pass of its main loop), and
// each such redraw would otherwise cost the window a whole frame; a real
// change mostly touches a few rows, and only those need converting and
// uploading again. No SDL in here.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/framebuffer.h"

namespace tw {

// Rows first .. first + count - 1 of the page.
struct RowSpan {
  int first;
  int count;
  bool operator==(const RowSpan& o) const { return first == o.first && count == o.count; }
};

class ShownPage {
 public:
  // Changed rows with at most this many unchanged ones between them come as
  // one run: each run costs the window a texture update of its own, which
  // costs more than converting a few rows again.
  static constexpr int kJoinGap = 4;

  // The rows of the visible page that differ from the picture last taken,
  // in runs from the top, and the new picture taken. Every row when the
  // palette differs or no picture was taken since the last forget(); none
  // when the window already shows this very picture.
  const std::vector<RowSpan>& takeChangedRows(const Framebuffer& fb);

  // The picture shown was lost (its texture made again): the next take
  // gives every row.
  void forget() { taken_ = false; }

 private:
  void noteChangedRow(int y);

  Page page_{};
  std::array<uint8_t, kPaletteSize> palette_{};
  bool taken_ = false;
  std::vector<RowSpan> changed_;
};

}  // namespace tw
