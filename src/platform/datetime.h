// Part of Tarnwick, under the MIT licence (see LICENSE).
// A calendar date and time of day, as the system clock gives it.
#pragma once

namespace tw {

struct DateTime {
  int year = 2026, month = 1, day = 1;
  int hour = 8, minute = 0, second = 0, hundredths = 0;
};

}  // namespace tw
