// Part of Tarnwick, under the MIT licence (see LICENSE).
// How the script's input reaches the game: in order, each event when the
// game looks at its device, and the run's end.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "headless_rig.h"

namespace tw {
namespace {

TEST(Delivery, KeyWaitsUntilTheGameLooksAndTheBufferIsEmpty) {
  HeadlessRig rig("key a\nkey Up\nkey b");
  Platform& p = rig.platform;
  for (int i = 0; i < 50; ++i) p.idle(1);
  EXPECT_TRUE(p.keys.empty());  // nobody looked

  EXPECT_TRUE(p.keyPressed());
  EXPECT_TRUE(p.keyPressed());
  EXPECT_EQ(p.keys.keyCount(), 1);  // the next key waits for this one to go
  EXPECT_EQ(p.readKey(), 'a');
  EXPECT_EQ(p.readKey(), 0);
  EXPECT_EQ(p.readKey(), 72);  // both bytes of Up arrived together
  EXPECT_EQ(p.readKey(), 'b');
}

// One backend serving many short runs takes a new script: what was left of
// the old one is dropped, and a joystick script plugs the joystick in.
TEST(Delivery, AReplacedScriptGoesOnWithItsOwnEvents) {
  HeadlessRig rig("key a\nkey b");
  Platform& p = rig.platform;
  EXPECT_EQ(p.readKey(), 'a');
  rig.backend.replaceScript(ParseOrFail("joy 5 6\nkey c"));
  EXPECT_TRUE(p.joystick.present);
  EXPECT_FALSE(p.keyPressed());  // the joystick's event comes first; 'b' is gone
  EXPECT_EQ(p.joystickPosition().x, 5);
  EXPECT_EQ(p.readKey(), 'c');
  EXPECT_THROW(p.readKey(), RunFinished);
}

TEST(Delivery, MouseEventWaitsForAMouseReadAndHoldsUpTheKeysAfterIt) {
  HeadlessRig rig("mouse 100 50\nkey x");
  Platform& p = rig.platform;
  p.idle(1);
  EXPECT_FALSE(p.keyPressed());  // the mouse move comes first
  EXPECT_NE(p.mouse.x, 100);
  MouseReading m = p.mouseRead();
  EXPECT_EQ(m.x, 100);
  EXPECT_EQ(m.y, 50);
  EXPECT_TRUE(p.keyPressed());
  EXPECT_EQ(p.readKey(), 'x');
}

TEST(Delivery, MouseMovesAreClampedToTheGamesRange) {
  HeadlessRig rig("mouse 700 -20");
  rig.platform.mouseSetRange(0, 628, 16, 334);
  MouseReading m = rig.platform.mouseRead();
  EXPECT_EQ(m.x, 628);
  EXPECT_EQ(m.y, 16);
}

TEST(Delivery, ClickPressesAtOneReadAndReleasesAtTheNextPass) {
  HeadlessRig rig("click 30 40 right\nclick 1 2");
  Platform& p = rig.platform;
  MouseReading first = p.mouseRead();
  EXPECT_EQ(first.buttons, 2);
  EXPECT_EQ(first.x, 30);
  EXPECT_EQ(first.y, 40);
  // A second read in the same pass still sees the button down.
  EXPECT_EQ(p.mouseRead().buttons, 2);
  p.idle(1);
  EXPECT_EQ(p.mouseRead().buttons, 0);
  p.idle(1);
  EXPECT_EQ(p.mouseRead().buttons, 1);
  p.idle(1);
  EXPECT_EQ(p.mouseRead().buttons, 0);
}

TEST(Delivery, HoldKeepsTheButtonDownAcrossMovesUntilReleased) {
  HeadlessRig rig("hold left\nmouse 5 6\nhold right\nrelease left\nrelease right");
  Platform& p = rig.platform;
  const int expected[] = {1, 1, 3, 2, 0};
  for (int buttons : expected) {
    p.idle(1);
    EXPECT_EQ(p.mouseRead().buttons, buttons);
  }
  EXPECT_EQ(p.mouse.x, 5);
}

// A pass of the game's joystick poll reads the buttons and then the
// position; a press that follows a move must still be seen by the buttons
// read of a pass, and its release only come at a later pass.
TEST(Delivery, JoystickPressIsSeenByAWholePollAfterAMove) {
  HeadlessRig rig("joy 50 60\njoypress 2");
  Platform& p = rig.platform;
  struct Poll {
    int buttons, x, y;
  };
  const Poll expected[] = {{0, 50, 60}, {2, 50, 60}, {0, 50, 60}};
  for (const Poll& poll : expected) {
    p.idle(1);
    EXPECT_EQ(p.joystickButtons(), poll.buttons);
    JoystickReading at = p.joystickPosition();
    EXPECT_EQ(at.x, poll.x);
    EXPECT_EQ(at.y, poll.y);
  }
}

TEST(Delivery, JoystickIsPluggedInOnlyForScriptsThatUseIt) {
  HeadlessRig without("key a");
  EXPECT_FALSE(without.platform.joystick.present);
  JoystickReading absent = without.platform.joystickPosition();
  EXPECT_EQ(absent.x, 0);
  EXPECT_EQ(absent.y, 0);
  EXPECT_TRUE(without.platform.mouseReset());

  HeadlessRig with("key a\njoypress 1");
  JoystickReading centred = with.platform.joystickPosition();
  EXPECT_EQ(centred.x, JoystickDevice::kCentreX);
  EXPECT_EQ(centred.y, JoystickDevice::kCentreY);
}

// Virtual ms at which the event reaches its device while the game waits on
// another one; -1 if not within limitMs.
template <typename Looking, typename Arrived>
int64_t WaitOnOtherDevice(Platform& p, Looking look, Arrived arrived, int limitMs = 5000) {
  while (p.now() < uint64_t(limitMs)) {
    look();
    if (arrived()) return int64_t(p.now());
    p.idle(1);
  }
  return -1;
}

TEST(Delivery, EventForAnotherDeviceIsGivenAfterOneSecond) {
  {
    HeadlessRig rig("key q");
    Platform& p = rig.platform;
    auto readMouse = [&] { p.mouseRead(); };
    auto keyArrived = [&] { return !p.keys.empty(); };
    EXPECT_EQ(WaitOnOtherDevice(p, readMouse, keyArrived), 1001);
  }
  {
    // Press and release each wait their own second, counted from the
    // moment they became the next event.
    HeadlessRig rig("click 9 9");
    Platform& p = rig.platform;
    auto readKeys = [&] { p.keyPressed(); };
    EXPECT_EQ(WaitOnOtherDevice(p, readKeys, [&] { return p.mouse.buttons == 1; }), 1001);
    EXPECT_EQ(WaitOnOtherDevice(p, readKeys, [&] { return p.mouse.buttons == 0; }), 2001);
  }
}

TEST(Delivery, WaitHoldsBackWhatFollowsFromWhenItIsReached) {
  HeadlessRig rig("key a\nwait 300\nkey b\nwait 100\nwait 100\nkey c");
  Platform& p = rig.platform;
  for (int i = 0; i < 100; ++i) p.idle(1);  // 'a' is due but nobody looks yet
  EXPECT_EQ(p.readKey(), 'a');
  uint64_t taken = p.now();
  while (!p.keyPressed()) p.idle(1);
  EXPECT_EQ(p.now(), taken + 300);
  EXPECT_EQ(p.readKey(), 'b');

  // Waits that run out during a long delay still add up exactly.
  taken = p.now();
  p.delay(150);
  while (!p.keyPressed()) p.idle(1);
  EXPECT_EQ(p.now(), taken + 200);
}

TEST(Delivery, ScreenshotAndStateAreWrittenWhenReached) {
  ScratchDir dir;
  HeadlessRig rig("key a\nstate " + dir.file("s.json") + "\nwait 10\nscreenshot " +
                  dir.file("p.png") + "\nkey b");
  Platform& p = rig.platform;
  int dumps = 0;
  p.stateDump = [&] { return "{\"dump\":" + std::to_string(++dumps) + "}"; };
  EXPECT_EQ(p.readKey(), 'a');
  EXPECT_FALSE(std::filesystem::exists(dir.file("s.json")));
  p.idle(1);
  EXPECT_EQ(ReadWholeFile(dir.file("s.json")), "{\"dump\":1}");
  while (p.now() < 10) {
    EXPECT_FALSE(std::filesystem::exists(dir.file("p.png")));
    p.idle(1);
  }
  EXPECT_TRUE(std::filesystem::exists(dir.file("p.png")));
  EXPECT_EQ(p.readKey(), 'b');
}

TEST(Delivery, CloseAsksTheWindowToCloseWhenReached) {
  HeadlessRig rig("key a\nclose\nwait 10\nkey b");
  Platform& p = rig.platform;
  EXPECT_EQ(p.readKey(), 'a');
  EXPECT_FALSE(p.closeRequested());
  p.idle(1);
  EXPECT_TRUE(p.closeRequested());
  p.clearCloseRequest();
  while (!p.keyPressed()) p.idle(1);
  EXPECT_FALSE(p.closeRequested());  // asked once
  EXPECT_EQ(p.readKey(), 'b');
}

TEST(RunEnd, IdleWithTheScriptUsedUpFinishesTheRun) {
  HeadlessRig empty("");
  EXPECT_THROW(empty.platform.idle(100), RunFinished);

  HeadlessRig rig("key a");
  EXPECT_NO_THROW(rig.platform.idle(1));  // the key is still to come
  EXPECT_EQ(rig.platform.readKey(), 'a');
  EXPECT_THROW(rig.platform.idle(1), RunFinished);
}

TEST(RunEnd, PendingWaitKeepsTheRunGoing) {
  HeadlessRig rig("wait 100");
  for (int i = 0; i < 100; ++i) ASSERT_NO_THROW(rig.platform.idle(1)) << i;
  EXPECT_THROW(rig.platform.idle(1), RunFinished);
  EXPECT_EQ(rig.platform.now(), 100u);
}

// A loop that polls without ever idling is treated as waiting after a
// million fruitless polls, so time still passes and the run still ends.
TEST(RunEnd, PollingWithoutIdleStillEnds) {
  HeadlessRig rig("wait 2");
  int64_t pumps = 0;
  try {
    for (;;) {
      rig.platform.mouseRead();
      ++pumps;
    }
  } catch (const RunFinished&) {
  }
  EXPECT_EQ(pumps, 3 * int64_t(HeadlessBackend::kPumpsBeforeIdle) - 1);
  EXPECT_EQ(rig.platform.now(), 2u);
}

// Stands in for the game: waits for each key as the game does, then works a
// while without looking; notes every key and when it came.
std::vector<std::pair<uint8_t, uint64_t>> KeysUntilTheRunEnds(Platform& p) {
  std::vector<std::pair<uint8_t, uint64_t>> keys;
  try {
    for (;;) {
      while (!p.keyPressed()) p.idle(50);
      keys.emplace_back(p.readKey(), p.now());
      p.delay(static_cast<int>(7 * keys.size()));
    }
  } catch (const RunFinished&) {
  }
  return keys;
}

// A driver that plays as it goes writes down what it gave; the written
// script, catch-up waits included, must replay the run exactly.
TEST(Source, WhatASourceGaveReplaysTheSameFromTheWrittenScript) {
  std::string written = "key a\n";
  int asked = 0;
  HeadlessOptions live;
  live.script = ParseOrFail(written);
  live.source = [&](const InputRequest& request) {
    EXPECT_GE(request.now, request.usedUpSince);
    if (++asked > 3) return Script{};  // nothing more: the run ends
    const std::string more = "wait " + std::to_string(request.catchUpMs() + 4 * (asked - 1)) +
                             "\nkey " + char('a' + asked) + "\n";
    written += more;
    return ParseOrFail(more);
  };
  HeadlessBackend backend(std::move(live));
  Platform platform(backend);
  const auto played = KeysUntilTheRunEnds(platform);
  ASSERT_EQ(played.size(), 4u);
  EXPECT_EQ(played.back().first, 'd');

  HeadlessRig replay(written);
  EXPECT_EQ(KeysUntilTheRunEnds(replay.platform), played) << written;
}

TEST(Clock, DateTimeIsTheStartPlusVirtualTime) {
  HeadlessRig rig("");
  DateTime t = rig.platform.dateTime();
  EXPECT_EQ(t.year, 2026);
  EXPECT_EQ(t.month, 6);
  EXPECT_EQ(t.day, 6);
  EXPECT_EQ(t.hour, 6);
  EXPECT_EQ(t.minute, 0);
  rig.platform.delay(18 * 3600 * 1000 + 1234);
  t = rig.platform.dateTime();
  EXPECT_EQ(t.day, 7);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 1);
  EXPECT_EQ(t.hundredths, 23);
  EXPECT_EQ(rig.platform.now(), 18u * 3600 * 1000 + 1234);
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// A pad's event reaches the game where it plays: A on the lake with the
// mouse is a mouse button, given when the game reads the mouse; in a list
// it is Enter, given when the game looks for a key.
TEST(Delivery, APadsEventWaitsForTheDeviceItPlaysOn) {
  HeadlessRig rig("pad 1 press a\npad 1 release a\npad 1 press a\npad 1 release a");
  Platform& p = rig.platform;
  EXPECT_TRUE(p.joystick.present);  // a pad plugged in offers the joystick
  p.setPadContext({true, false, PadScreen::Lake});
  EXPECT_FALSE(p.keyPressed());
  EXPECT_EQ(p.mouseRead().buttons, 1);
  p.idle(1);
  EXPECT_EQ(p.mouseRead().buttons, 0);
  p.setPadContext({true, false, PadScreen::Menu});
  EXPECT_EQ(p.mouseRead().buttons, 0);
  EXPECT_TRUE(p.keyPressed());
  EXPECT_EQ(p.readKey(), 13);
}

// The stick moves the pointer as virtual time passes, whoever reads.
TEST(Delivery, APadsStickMovesThePointerWithVirtualTime) {
  HeadlessRig rig("pad 1 stick 32767 0\nwait 500\npad 1 stick 0 0\nkey z");
  Platform& p = rig.platform;
  p.mouseSetPosition(100, 100);
  p.setPadContext({true, false, PadScreen::Lake});
  EXPECT_EQ(p.mouseRead().x, 100);  // the stick is pushed now
  while (!p.keyPressed()) p.idle(1);
  const int x = p.mouse.x;
  EXPECT_GT(x, 150);
  p.delay(100);
  EXPECT_EQ(p.mouseRead().x, x);  // centred again, it stays
}

}  // namespace
}  // namespace tw
