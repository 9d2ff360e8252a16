// Part of Tarnwick, under the MIT licence (see LICENSE).
// The sound's pause behind the options panel, on the timer that runs the
// tick when there is no audio device (muted): no tick runs while paused, and
// the ticks missed meanwhile are not run in a burst afterwards.
#include "platform/sdl/sdl_sound.h"

#include <gtest/gtest.h>

#include <atomic>

namespace tw {
namespace {

TEST(SdlSoundPause, TheTickStandsStillAndGoesOnWithoutCatchingUp) {
  ASSERT_EQ(SDL_Init(SDL_INIT_TIMER), 0) << SDL_GetError();
  Speaker speaker;
  std::atomic<int> ticks{0};
  speaker.setTickHandler([&] { ++ticks; });
  {
    SdlSound sound(speaker, /*mute=*/true);
    SDL_Delay(200);
    ASSERT_GT(ticks.load(), 0) << "the timer runs no tick";
    sound.setPaused(true);
    const int atPause = ticks.load();
    // Eleven ticks' time paused.
    SDL_Delay(600);
    EXPECT_EQ(ticks.load(), atPause);
    sound.setPaused(false);
    const uint64_t resumed = SDL_GetTicks64();
    SDL_Delay(400);
    const int run = ticks.load() - atPause;
    // No more ticks than the time since the pause ended holds: the missed
    // eleven would come on top.
    const double due = double(SDL_GetTicks64() - resumed) * kTickHz / 1000.0;
    EXPECT_LE(run, int(due) + 2);
    EXPECT_GE(run, 3) << "the tick did not go on";
  }
  SDL_Quit();
}

}  // namespace
}  // namespace tw
