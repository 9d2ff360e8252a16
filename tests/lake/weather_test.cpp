// Part of Tarnwick, under the MIT licence (see LICENSE).
// The day's weather and water: the draws in their order with their texts,
// and the weather report as the players read it.
#include "lake/weather.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "lake/lake_fixture.h"
#include "shell/headless_game.h"
#include "test_helpers.h"
#include "ui/pointers.h"

namespace tw::testing {
namespace {

// The report's lines of blue 8 x 8 text at x = 10, y = 5, 15, ... 95, read
// back from the screen; the degree sign is read as '\xF8'.
std::vector<std::string> ReadReport(const Page& page, int ink) {
  std::vector<std::string> lines;
  for (int y = 5; y <= 95; y += 10) lines.push_back(ReadTrimmedText(page, 10, y, 31, ink));
  return lines;
}

// The day's conditions on fixed seeds. The generator is PCG32 (XSH RR) with
// rejection of the low remainder; these values were worked out apart from
// the game, from that generator's draws taken in the rules' order: wind
// speed Random(21), direction Random(8) + 1, sky Random(6) + 1, air
// Random(50) + 40, barometer (Random(30) + 280) / 10, humidity Random(100),
// tendency Random(3), then the water: temperature Random(40) + 50, clarity
// Random(6) + 1.
TEST(Weather, DrawsTheSkyThenTheWaterInTheirOrder) {
  struct Case {
    uint64_t seed;
    int windSpeed, windDirection, sky, air;
    double barometer;
    int humidity;
    const char* tendency;
    int water, clarity;
    const char *direction, *skyText, *clarityText;
  };
  const Case cases[] = {
      {1, 4, 3, 4, 45, 30.8, 62, "R", 67, 6, "East", "Hazy", "Clear"},
      {9, 10, 4, 3, 74, 28.4, 16, "S", 76, 2, "South East", "Rainy", "Clear"},
      {15, 13, 1, 2, 67, 28.1, 48, "F", 79, 5, "North", "Overcast", "Stained"},
      {17, 14, 7, 6, 82, 29.2, 4, "R", 67, 3, "West", "Clear", "Stained"},
      {27, 7, 8, 5, 81, 29.0, 68, "R", 84, 4, "North West", "Stormy", "Cloudy"},
  };
  LakeGame ui;
  for (const Case& e : cases) {
    SCOPED_TRACE(e.seed);
    ui.game.random.seed(e.seed);
    ChooseWeather(ui.game);
    const ConditionsState& c = ui.game.state.conditions;
    EXPECT_EQ(c.windSpeed, e.windSpeed);
    EXPECT_EQ(c.windDirection, e.windDirection);
    EXPECT_EQ(c.sky, e.sky);
    EXPECT_EQ(c.airTemperature, e.air);
    EXPECT_DOUBLE_EQ(c.barometer, e.barometer);
    EXPECT_EQ(c.humidity, e.humidity);
    EXPECT_EQ(c.tendency, e.tendency);
    EXPECT_EQ(c.waterTemperature, e.water);
    EXPECT_EQ(c.clarity, e.clarity);
    EXPECT_EQ(c.windSpeedText, std::to_string(e.windSpeed));
    EXPECT_EQ(c.windDirectionText, e.direction);
    EXPECT_EQ(c.skyText, e.skyText);
    EXPECT_EQ(c.airTemperatureText, std::to_string(e.air));
    EXPECT_EQ(c.waterTemperatureText, std::to_string(e.water));
    EXPECT_EQ(c.clarityText, e.clarityText);
  }
}

// Over many days every value of each range comes up and none outside it,
// and each text is the one its number names.
TEST(Weather, EveryValueOfEachRangeComesUpWithItsText) {
  const char* directions[] = {"North", "North East", "East", "South East",
                              "South", "South West", "West", "North West"};
  const char* skies[] = {"Clear", "Overcast", "Rainy", "Hazy", "Stormy", "Clear"};
  const char* clarities[] = {"Clear", "Clear", "Stained", "Cloudy", "Stained", "Clear"};
  std::set<int> wind, direction, sky, air, barometer, humidity, water, clarity;
  std::set<std::string> tendency;
  LakeGame ui;
  for (uint64_t seed = 1; seed <= 3000; ++seed) {
    ui.game.random.seed(seed);
    ChooseWeather(ui.game);
    const ConditionsState& c = ui.game.state.conditions;
    wind.insert(c.windSpeed);
    direction.insert(c.windDirection);
    sky.insert(c.sky);
    air.insert(c.airTemperature);
    barometer.insert(int(std::lround(c.barometer * 10)));
    humidity.insert(c.humidity);
    tendency.insert(c.tendency.str());
    water.insert(c.waterTemperature);
    clarity.insert(c.clarity);
    if (c.windDirection < 1 || c.windDirection > 8 || c.sky < 1 || c.sky > 6 || c.clarity < 1 ||
        c.clarity > 6) {
      ADD_FAILURE() << "seed " << seed << " is out of range";
      continue;
    }
    EXPECT_EQ(c.windSpeedText, std::to_string(c.windSpeed));
    EXPECT_EQ(c.windDirectionText, directions[c.windDirection - 1]);
    EXPECT_EQ(c.skyText, skies[c.sky - 1]);
    EXPECT_EQ(c.airTemperatureText, std::to_string(c.airTemperature));
    EXPECT_EQ(c.waterTemperatureText, std::to_string(c.waterTemperature));
    EXPECT_EQ(c.clarityText, clarities[c.clarity - 1]);
  }
  const auto range = [](int low, int high) {
    std::set<int> all;
    for (int v = low; v <= high; ++v) all.insert(v);
    return all;
  };
  EXPECT_EQ(wind, range(0, 20));
  EXPECT_EQ(direction, range(1, 8));
  EXPECT_EQ(sky, range(1, 6));
  EXPECT_EQ(air, range(40, 89));
  EXPECT_EQ(barometer, range(280, 309));
  EXPECT_EQ(humidity, range(0, 99));
  EXPECT_EQ(tendency, (std::set<std::string>{"S", "R", "F"}));
  EXPECT_EQ(water, range(50, 89));
  EXPECT_EQ(clarity, range(1, 6));
}

TEST(WeatherReport, ShowsTheDayAndPutsTheScreenBack) {
  struct Case {
    const char* what;
    int windSpeed, windDirection, sky, air;
    double barometer;
    const char* tendency;
    int humidity;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a calm day at the lowest barometer",
       0,
       1,
       6,
       40,
       28.0,
       "S",
       0,
       {"The weather for today:", "", "Clear",
        "Air Temperature: 40\xF8"
        "F",
        "Wind is from the North", "Wind Speed: 0 Mph", "Barometer: 28.0S", "Humidity: 0%"}},
      {"a stormy day",
       20,
       8,
       5,
       89,
       30.9,
       "F",
       99,
       {"The weather for today:", "", "Stormy",
        "Air Temperature: 89\xF8"
        "F",
        "Wind is from the North West", "Wind Speed: 20 Mph", "Barometer: 30.9F", "Humidity: 99%"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LakeGame ui("wait 100\nkey Space\nwait 100\nkey Space\n");
    GameState& s = ui.game.state;
    s.screen.mouse.sprite = {600, 330};  // where the mouse is, as the main loop keeps it
    ui.platform.mouseSetPosition(600, 330);
    s.angler(Angler::Main).cursor = {600, 300};
    s.angler(Angler::Partner).cursor = {600, 300};
    s.conditions = {};
    ConditionsState& w = s.conditions;
    w.windSpeed = c.windSpeed;
    w.windSpeedText = std::to_string(c.windSpeed);
    const char* directions[] = {"North", "North East", "East", "South East",
                                "South", "South West", "West", "North West"};
    w.windDirection = c.windDirection;
    w.windDirectionText = directions[c.windDirection - 1];
    const char* skies[] = {"Clear", "Overcast", "Rainy", "Hazy", "Stormy", "Clear"};
    w.sky = c.sky;
    w.skyText = skies[c.sky - 1];
    w.airTemperature = c.air;
    w.airTemperatureText = std::to_string(c.air);
    w.barometer = c.barometer;
    w.tendency = c.tendency;
    w.humidity = c.humidity;
    const ConditionsState kept = w;

    std::vector<std::string> shown;
    ui.backend.onWait = [&] {
      if (shown.empty()) shown = ReadReport(ui.platform.fb.visible(), 1);
    };
    DrawAllPointers(ui.game);
    const Page before = ui.platform.fb.visible();
    for (int time = 0; time < 2; ++time) {
      shown.clear();
      ShowWeatherReport(ui.game);
      std::vector<std::string> want = c.lines;
      want.push_back("");
      want.push_back("Press any key to resume...");
      std::vector<std::string> blue = shown;
      ASSERT_EQ(blue.size(), want.size());
      // The last line is red: the blue reading sees none of it.
      EXPECT_EQ(std::vector<std::string>(blue.begin(), blue.end() - 1),
                std::vector<std::string>(want.begin(), want.end() - 1));
      EXPECT_EQ(ui.platform.fb.visible(), before);
      EXPECT_EQ(s.screen.lastKey, 0);
      EXPECT_EQ(w.windSpeed, kept.windSpeed);
      EXPECT_EQ(w.barometer, kept.barometer);
      EXPECT_EQ(w.skyText, kept.skyText.view());
    }
  }
}

// ALT-F4 opens the report, and so does Shift-F4 for a window whose desktop
// keeps ALT-F4 to itself; the report's grey box stays up until a key.
TEST(WeatherReport, OpensOnAltF4AndOnShiftF4) {
  for (const char* key : {"Alt-F4", "Shift-F4"}) {
    SCOPED_TRACE(key);
    auto run = RunHeadless(kIntoFirstDay + "key " + key + "\nwait 500\n");
    EXPECT_TRUE(run->finished);
    EXPECT_EQ(run->countColour(200, 60, 260, 90, 7), 61 * 31);
  }
}

}  // namespace
}  // namespace tw::testing
