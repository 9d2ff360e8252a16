// Part of Tarnwick, under the MIT licence (see LICENSE).
// The tune player, heard through the headless sound log.
#include "ui/tune_player.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "scripted_game.h"

namespace tw::testing {
namespace {

// The sound log as "tick:Hz" per speaker change, ticks (18.2065 a second)
// counted from the start of the run.
std::string HeardSoFar(ScriptedUi& ui) {
  std::string out;
  std::istringstream lines(ui.backend->soundLog());
  uint64_t ms;
  int hz;
  while (lines >> ms >> hz) {
    if (!out.empty()) out += ' ';
    out += std::to_string(ms * 182065 / 10000000) + ':' + std::to_string(hz);
  }
  return out;
}

// Let the given number of ticks pass.
void Ticks(ScriptedUi& ui, int n) {
  const uint64_t target = (ui.now() * 182065 / 10000000 + n) * 10000000 / 182065 + 1;
  ui.platform->delay(static_cast<int>(target - ui.now()));
}

struct Played {
  std::unique_ptr<ScriptedUi> ui = std::make_unique<ScriptedUi>();
  Played() { InitTunePlayer(ui->g()); }
  Game& g() { return ui->g(); }
};

TEST(TunePlayer, PlaysTheBuiltInTunes) {
  static constexpr uint8_t kLongNote[] = {200, 50, 0, 0};
  static constexpr uint8_t kTenHzRest[] = {1, 1, 1, 60, 0, 0};
  struct Case {
    const char* name;
    Tune tune;
    int repeats, tempo, ticks;
    const char* heard;
  };
  const Case cases[] = {
      // Each pass but the first starts over at the second note, the first
      // note sounding at once.
      {"fish on x3", kFishOnTune, 3, 1, 10,
       "1:800 2:0 2:600 3:0 3:800 4:0 4:600 5:0 5:800 6:0 6:600 7:0"},
      {"citation", kCitationTune, 1, 1, 20, "1:500 5:0 5:1000 15:0"},
      {"self test: a rest in the middle", kSelfTestTune, 1, 1, 6, "1:800 2:0 3:750 4:0"},
      {"10 Hz is a rest too", kTenHzRest, 1, 1, 4, "2:600 3:0"},
      // The tempo stretches every note but the first note of a repeat.
      {"fish on, tempo 2", kFishOnTune, 2, 2, 12, "1:800 3:0 3:600 5:0 5:800 6:0 6:600 8:0"},
      // 200 ticks times 2 is kept to 8 bits: 144 ticks.
      {"8-bit countdown", kLongNote, 1, 2, 160, "1:500 145:0"},
      {"stop", kStopTune, 1, 1, 5, ""},
  };
  for (const Case& c : cases) {
    Played p;
    SCOPED_TRACE(c.name);
    PlayTune(p.g(), c.tune, c.repeats, c.tempo);
    Ticks(*p.ui, c.ticks);
    EXPECT_EQ(HeardSoFar(*p.ui), c.heard);
    EXPECT_FALSE(p.g().tunes.playing);
  }
}

TEST(TunePlayer, TheStopTuneEndsTheMotorHumAtItsFirstTick) {
  Played p;
  PlayTune(p.g(), MotorTune(1), kMotorTuneRepeats);
  Ticks(*p.ui, 40);
  PlayTune(p.g(), kStopTune, 1);
  Ticks(*p.ui, 300);
  EXPECT_EQ(HeardSoFar(*p.ui), "1:30 41:0");
}

TEST(TunePlayer, ANewTuneReplacesThePlayingOneFromItsFirstNote) {
  Played p;
  PlayTune(p.g(), kCitationTune, 3);
  Ticks(*p.ui, 2);  // in the middle of the first 500 Hz note
  PlayTune(p.g(), kCrashTune, 1);
  Ticks(*p.ui, 10);
  EXPECT_EQ(HeardSoFar(*p.ui), "1:500 3:0 3:300 6:0 6:200 9:0");
}

TEST(TunePlayer, TheMotorTunesFollowTheSpeed) {
  const int hz[] = {30, 40, 50, 70, 90};
  Played p;
  for (int speed = 1; speed <= 5; ++speed) {
    PlayTune(p.g(), MotorTune(speed), kMotorTuneRepeats);
    Ticks(*p.ui, 1);
    EXPECT_EQ(p.ui->platform->speaker.frequency(), hz[speed - 1]);
  }
}

TEST(TunePlayer, SwitchedOffItFallsSilentAtTheNextTickAndPlaysNothing) {
  Played p;
  PlayTune(p.g(), MotorTune(3), kMotorTuneRepeats);
  Ticks(*p.ui, 3);
  SetTunePlayerEnabled(p.g(), false);
  Ticks(*p.ui, 1);
  PlayTune(p.g(), kFanfareTune, 3);  // an effect while switched off
  Ticks(*p.ui, 20);
  EXPECT_EQ(HeardSoFar(*p.ui), "1:50 4:0");

  SetTunePlayerEnabled(p.g(), true);
  PlayTune(p.g(), kCrashTune, 1);
  Ticks(*p.ui, 1);
  EXPECT_EQ(p.ui->platform->speaker.frequency(), 300);
}

TEST(TunePlayer, SwitchingOffLeavesABeepAlone) {
  Played p;
  SetTunePlayerEnabled(p.g(), false);
  p.ui->platform->speaker.tone(440);  // nothing is playing
  Ticks(*p.ui, 3);
  EXPECT_EQ(p.ui->platform->speaker.frequency(), 440);
}

TEST(TunePlayer, UnhookedTheTickPlaysNothing) {
  Played p;
  PlayTune(p.g(), kFishOnTune, 3);
  UnhookTunePlayer(p.g());
  Ticks(*p.ui, 10);
  EXPECT_EQ(HeardSoFar(*p.ui), "");
  HookTunePlayer(p.g());
  Ticks(*p.ui, 1);
  EXPECT_EQ(p.ui->platform->speaker.frequency(), 800);
}

}  // namespace
}  // namespace tw::testing
