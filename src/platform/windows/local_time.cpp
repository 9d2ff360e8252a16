// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/local_time.h"

namespace tw::os {

std::tm LocalTime(std::time_t t) {
  std::tm local{};
  localtime_s(&local, &t);
  return local;
}

}  // namespace tw::os
