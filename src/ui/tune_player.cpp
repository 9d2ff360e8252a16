// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "ui/tune_player.h"

#include "core/game.h"

namespace tw {

namespace {

constexpr uint8_t kMotorTunes[5][4] = {
    {250, 3, 0, 0}, {250, 4, 0, 0}, {250, 5, 0, 0}, {250, 7, 0, 0}, {250, 9, 0, 0}};

// The speaker cannot make 18 Hz or less: such a note is a rest.
void Sound(Speaker& speaker, uint8_t frequencyByte) {
  int hz = frequencyByte * 10;
  if (hz > 18) speaker.tone(hz);
}

uint8_t ByteAt(const TunePlayer& p, int position) { return p.tune[position - 1]; }

}  // namespace

Tune MotorTune(int speed) {
  if (speed < 1) speed = 1;
  if (speed > 5) speed = 5;
  return kMotorTunes[speed - 1];
}

void TunePlayerTick(TunePlayer& p, Speaker& speaker) {
  ++p.tickCounter;
  if (!p.enabled) {
    // A note of the tune being cut off would otherwise sound on for good.
    if (p.playing) speaker.silence();
    p.playing = false;
    return;
  }
  if (!p.playing) return;
  if (--p.countdown > 0) return;

  speaker.silence();
  p.countdown = static_cast<uint8_t>(ByteAt(p, p.position) * p.tempo);
  if (p.countdown > 0) {
    Sound(speaker, ByteAt(p, p.position + 1));
    p.position += 2;
    return;
  }
  // The end of the tune: once more from the top, or done.
  if (--p.repeatsLeft > 0) {
    p.position = 3;
    p.countdown = ByteAt(p, 1);
    Sound(speaker, ByteAt(p, 2));
  } else {
    speaker.silence();
    p.playing = false;
  }
}

void HookTunePlayer(Game& g) {
  g.platform.speaker.setTickHandler(
      [&p = g.tunes, &speaker = g.platform.speaker] { TunePlayerTick(p, speaker); });
}

void UnhookTunePlayer(Game& g) { g.platform.speaker.setTickHandler(nullptr); }

void InitTunePlayer(Game& g) {
  {
    auto lock = g.platform.speaker.lockTick();
    g.tunes = TunePlayer{};
  }
  HookTunePlayer(g);
}

void PlayTune(Game& g, Tune tune, int repeats, int tempo) {
  auto lock = g.platform.speaker.lockTick();
  TunePlayer& p = g.tunes;
  p.tune = tune;
  p.tempo = tempo;
  p.repeatsLeft = repeats;
  p.position = 1;
  p.countdown = 1;
  p.playing = true;
}

void SetTunePlayerEnabled(Game& g, bool enabled) {
  auto lock = g.platform.speaker.lockTick();
  g.tunes.enabled = enabled;
}

}  // namespace tw
