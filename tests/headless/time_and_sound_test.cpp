// Part of Tarnwick, under the MIT licence (see LICENSE).
// Virtual time: the timer ticks it drives and the sound log stamped with it.
#include <gtest/gtest.h>

#include <vector>

#include "headless_rig.h"

namespace tw {
namespace {

TEST(Ticks, EachTickRunsAtItsOwnMillisecond) {
  HeadlessRig rig("");
  std::vector<uint64_t> at;
  rig.platform.speaker.setTickHandler([&] { at.push_back(rig.platform.now()); });
  rig.platform.delay(200);  // one long delay crosses three ticks
  EXPECT_EQ(at, (std::vector<uint64_t>{55, 110, 165}));
}

TEST(Ticks, AboutEighteenASecondAndNoneLostOverAnHour) {
  HeadlessRig rig("wait 3600000\nwait 3600000");  // two hours, the longest waits
  Platform& p = rig.platform;
  int ticks = 0;
  p.speaker.setTickHandler([&] { ++ticks; });
  p.delay(1000);
  EXPECT_EQ(ticks, 18);
  p.delay(9000);
  EXPECT_EQ(ticks, 182);

  // Main-loop passes mixed with delays of odd lengths, up to one hour.
  for (int i = 0; p.now() < 3'500'000; ++i) {
    p.idle(1);
    p.delay(i % 97);
  }
  p.delay(int(3'600'000 - p.now()));
  EXPECT_EQ(ticks, 65543);  // 3600 s * 18.2065
}

TEST(SoundLog, OneLinePerSpeakerChangeAtItsVirtualTime) {
  HeadlessRig rig("");
  Platform& p = rig.platform;
  p.delay(100);
  p.speaker.tone(440);
  p.delay(250);
  p.speaker.silence();
  EXPECT_EQ(rig.backend.soundLog(), "100 440\n350 0\n");
}

TEST(SoundLog, TuneChangesDuringADelayAreStampedAtTheirTick) {
  HeadlessRig rig("");
  Platform& p = rig.platform;
  int tick = 0;
  p.speaker.setTickHandler([&] {
    ++tick;
    p.speaker.tone(tick == 1 ? 800 : 0);
  });
  p.delay(500);
  EXPECT_EQ(rig.backend.soundLog(), "55 800\n110 0\n");
}

TEST(SoundLog, FileIsWrittenWhenTheRunFinishes) {
  ScratchDir dir;
  {
    HeadlessRig rig("", dir.file("sound.log"));
    rig.platform.speaker.tone(300);
    rig.platform.delay(20);
    rig.platform.speaker.tone(600);
    EXPECT_THROW(rig.platform.idle(1), RunFinished);
    EXPECT_EQ(ReadWholeFile(dir.file("sound.log")), "0 300\n20 600\n");
  }
  {
    // A silent run still leaves its (empty) log behind.
    HeadlessRig rig("", dir.file("silent.log"));
  }
  EXPECT_TRUE(std::filesystem::exists(dir.file("silent.log")));
  EXPECT_EQ(ReadWholeFile(dir.file("silent.log")), "");
}

}  // namespace
}  // namespace tw
