// Part of Tarnwick, under the MIT licence (see LICENSE).
// The speaker and the timer tick with SDL: an audio device whose callback
// plays the speaker's square wave and runs the tick from its sample clock;
// without a device (muted, none present, or it went away) an SDL timer runs
// the ticks by elapsed time instead.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/result.h"
#include "platform/sdl/speaker_synth.h"
#include "platform/speaker.h"

namespace tw {

class SdlSound {
 public:
  // Starts the device (unless muted) or the timer. The speaker must outlive
  // stop(). volume 0..100 sets the level (0 plays silence).
  SdlSound(Speaker& speaker, bool mute, int volume = 100);
  ~SdlSound() { stop(); }

  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // The audio device `deviceId` was removed: go on with the timer.
  void handleDeviceRemoved(uint32_t deviceId);
  // Close the device and the timer; nothing calls the speaker afterwards.
  void stop();

  bool playing() const { return device_ != 0; }

  // The level 0..100 of the sound from now on.
  void setVolume(int volume);
  // While paused the speaker plays silence and no tick runs: the game's
  // clock stands still, as the game does behind the options panel.
  void setPaused(bool paused);

 private:
  // A failure's reason is SDL's; the sound then falls back to the timer.
  Status openDevice();
  void closeDevice();
  void startTimer();
  void stopTimer();

  static void AudioCallback(void* self, Uint8* stream, int len);
  void fill(float* out, int count);
  static Uint32 TimerCallback(Uint32 interval, void* self);
  Uint32 runDueTicks();

  Speaker& speaker_;
  SDL_AudioDeviceID device_ = 0;
  float gain_;
  std::unique_ptr<SquareWaveSynth> synth_;
  std::unique_ptr<TickCounter> ticks_;

  SDL_TimerID timer_ = 0;
  // Held while the timer callback runs, so stop() can wait for it to end
  // (removing an SDL timer does not wait for a callback in progress).
  std::mutex timerMutex_;
  std::atomic<bool> timerActive_{false};
  std::atomic<bool> paused_{false};
  uint64_t pausedAtMs_ = 0;
  uint64_t timerStartMs_ = 0;
  uint64_t timerTicksRun_ = 0;
};

}  // namespace tw
