// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "lake/weather.h"

#include <array>
#include <string>
#include <string_view>

#include "ui/draw_kit.h"
#include "ui/input.h"
#include "ui/number_text.h"
#include "ui/pointers.h"

namespace tw {

namespace {

// Where the wind comes from, 1..8.
constexpr std::array<std::string_view, 8> kWindDirections = {
    "North", "North East", "East", "South East", "South", "South West", "West", "North West"};
// Sky 1..6: two of the six draws are a clear day.
constexpr std::array<std::string_view, 6> kSkies = {"Clear", "Overcast", "Rainy",
                                                    "Hazy",  "Stormy",   "Clear"};
constexpr std::array<std::string_view, 3> kTendencies = {"S", "R", "F"};  // steady, rising, falling
// Clarity 1..6: three draws in six are clear water.
constexpr std::array<std::string_view, 6> kClarities = {"Clear",  "Clear",   "Stained",
                                                        "Cloudy", "Stained", "Clear"};

// The report's box in the top-left corner.
constexpr int kBoxX1 = 1, kBoxY1 = 0, kBoxX2 = 265, kBoxY2 = 110;
constexpr int kBoxFill = 7, kInk = 1, kHintInk = 4;
constexpr int kTextX = 10;
// The byte for the degree sign in code page 437, not UTF-8, so the text drawing must take it as a
// single character.
constexpr char kDegreeSign = '\xF8';

// Random(count) gives 0 to count - 1, so the result runs from lowest to highest(): the barometer's
// {280, 30} gives 280 to 309.
int Draw(Game& g, DrawRange range) { return g.Random(range.count) + range.lowest; }

// The order of the draws matters: in a run with a fixed seed, moving or adding one changes every
// value drawn after it.
void ChooseSky(Game& g) {
  ConditionsState& c = g.state.conditions;
  c.windSpeed = Draw(g, kWindSpeedDraw);
  c.windSpeedText = IntToText(c.windSpeed);
  c.windDirection = Draw(g, kWindDirectionDraw);
  // Draws start at 1 and the table at 0, so 1 reads "North" and 8 "North West"; the draw's count
  // must match the table's size.
  c.windDirectionText = kWindDirections[c.windDirection - 1];
  c.sky = Draw(g, kSkyDraw);
  c.skyText = kSkies[c.sky - 1];
  c.airTemperature = Draw(g, kAirTemperatureDraw);
  c.airTemperatureText = IntToText(c.airTemperature);
  // Dividing by 10.0 rather than 10 keeps the tenths: a draw of 295 becomes 29.5.
  c.barometer = Draw(g, kBarometerTenthsDraw) / 10.0;
  c.humidity = Draw(g, kHumidityDraw);
  c.tendency = kTendencies[g.Random(3)];
}

void ChooseWater(Game& g) {
  ConditionsState& c = g.state.conditions;
  c.waterTemperature = Draw(g, kWaterTemperatureDraw);
  c.waterTemperatureText = IntToText(c.waterTemperature);
  c.clarity = Draw(g, kClarityDraw);
  // Draws 1, 2 and 6 all read "Clear", so the number cannot be recovered from the text.
  c.clarityText = kClarities[c.clarity - 1];
}

void DrawReport(Game& g) {
  const ConditionsState& c = g.state.conditions;
  Graphics& gfx = g.gfx;
  FramedBox(g, kBoxX1, kBoxY1, kBoxX2, kBoxY2, kBoxFill, kInk);
  gfx.setTextStyle(kDefaultFont, 0, 1);
  gfx.setTextJustify(kLeftText, kTopText);
  gfx.setColor(kInk);
  const std::array<std::string, 8> lines = {
      "The weather for today:",
      " ",
      c.skyText.str(),
      "Air Temperature: " + c.airTemperatureText.str() + kDegreeSign + "F",
      "Wind is from the " + c.windDirectionText.str(),
      "Wind Speed: " + c.windSpeedText.str() + " Mph",
      "Barometer: " + RealToText(c.barometer, 2, 1) + c.tendency.str(),
      "Humidity: " + IntToText(c.humidity) + "%"};
  // Rows are 10 pixels apart from y = 5, so the eighth starts at 75, clear of the hint at 95.
  for (size_t k = 0; k < lines.size(); ++k)
    gfx.outTextXY(kTextX, 5 + 10 * static_cast<int>(k), lines[k]);
  gfx.setColor(kHintInk);
  gfx.outTextXY(kTextX, 95, "Press any key to resume...");
}

}  // namespace

void ChooseWeather(Game& g) {
  ChooseSky(g);
  ChooseWater(g);
}

void ShowWeatherReport(Game& g) {
  GameState& s = g.state;
  HideAllPointers(g);
  // Saved while the pointers are off the screen; otherwise their pixels would be put back with the
  // background later.
  const Block under = g.gfx.getImage(kBoxX1, kBoxY1, kBoxX2, kBoxY2);
  DrawReport(g);
  DrawAllPointers(g);
  // Comes before the wait so that a button still held down does not close the report at once.
  AwaitPointerRelease(g);
  WaitForInput(g);
  s.screen.lastKey = 0;
  // The pointers may have moved over the box, so they come off again before the saved background
  // is restored.
  HideAllPointers(g);
  g.gfx.putImage(kBoxX1, kBoxY1, under, kCopyPut);
  s.screen.lastKey = 0;
  DrawAllPointers(g);
}

}  // namespace tw
