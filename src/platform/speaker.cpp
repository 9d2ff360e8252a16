// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/speaker.h"

namespace tw {

void Speaker::tone(int hz) {
  if (hz < 0) hz = 0;
  int before = frequency_.exchange(hz);
  if (before != hz && listener_) listener_(hz);
}

void Speaker::setTickHandler(std::function<void()> handler) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  handler_ = std::move(handler);
}

void Speaker::runTick() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (handler_) handler_();
}

}  // namespace tw
