#include "lake/weather.h"

namespace tw {

// Not built yet: these do nothing.
void ChooseWeather(Game&) {}
void ShowWeatherReport(Game&) {}

}  // namespace tw
