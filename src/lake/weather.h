// The day's weather and water conditions and the weather report.
#pragma once

#include "shell/game.h"

namespace tw {

// Draw the day's weather, then its water conditions.
void ChooseWeather(Game& g);
// The weather report.
void ShowWeatherReport(Game& g);

}  // namespace tw
