// Part of Tarnwick, under the MIT licence (see LICENSE).
// The calendar time of the player's time zone, as each system gives it.
#pragma once

#include <ctime>

namespace tw::os {

std::tm LocalTime(std::time_t t);

}  // namespace tw::os
