// Part of Tarnwick, under the MIT licence (see LICENSE).
// The day's weather and water conditions and the weather report.
#pragma once

#include "core/game.h"

namespace tw {

// What the day's draws can give: a lowest value and how many follow it.
struct DrawRange {
  int lowest, count;
  constexpr int highest() const { return lowest + count - 1; }
};
constexpr DrawRange kWindSpeedDraw{0, 21};     // miles per hour
constexpr DrawRange kWindDirectionDraw{1, 8};  // where it comes from, N clockwise
constexpr DrawRange kSkyDraw{1, 6};
constexpr DrawRange kAirTemperatureDraw{40, 50};    // degrees Fahrenheit
constexpr DrawRange kBarometerTenthsDraw{280, 30};  // tenths of an inch of mercury
constexpr DrawRange kHumidityDraw{0, 100};          // per cent
constexpr DrawRange kWaterTemperatureDraw{50, 40};
constexpr DrawRange kClarityDraw{1, 6};

// Draw the day's weather, then its water conditions.
void ChooseWeather(Game& g);
// The weather report.
void ShowWeatherReport(Game& g);

}  // namespace tw
