// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/devices.h"

#include <algorithm>

namespace tw {

int KeyBuffer::keyCount() const {
  int count = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == 0) ++i;  // the scan code belongs to this key
    ++count;
  }
  return count;
}

void MouseDevice::moveTo(int nx, int ny) {
  x = std::clamp(nx, minX, maxX);
  y = std::clamp(ny, minY, maxY);
}

void MouseDevice::setRange(int x1, int x2, int y1, int y2) {
  minX = std::min(x1, x2);
  maxX = std::max(x1, x2);
  minY = std::min(y1, y2);
  maxY = std::max(y1, y2);
  moveTo(x, y);
}

}  // namespace tw
