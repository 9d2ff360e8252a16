// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/sdl/sdl_sound.h"

#include <algorithm>

#include "platform/sdl/web_page.h"

namespace tw {

namespace {

constexpr int kSampleRate = 48000;
constexpr Uint16 kBufferSamples = 512;  // about 11 ms: beeps start promptly

// Milliseconds from the start of the timer to tick k, rounded up.
uint64_t TickDueMs(uint64_t k) { return (k * 10000000 + 182064) / 182065; }

}  // namespace

SdlSound::SdlSound(Speaker& speaker, bool mute, int volume)
    : speaker_(speaker), gain_(VolumeGain(volume)) {
  if (mute || !openDevice()) startTimer();
}

Status SdlSound::openDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Fail(std::string(SDL_GetError()));
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = &SdlSound::AudioCallback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0) {
    std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return Fail(std::move(error));
  }
  synth_ = std::make_unique<SquareWaveSynth>(have.freq, gain_);
  ticks_ = std::make_unique<TickCounter>(have.freq);
  SDL_PauseAudioDevice(device_, 0);
  return Done();
}

void SdlSound::closeDevice() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for a running callback to return
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::AudioCallback(void* self, Uint8* stream, int len) {
  static_cast<SdlSound*>(self)->fill(reinterpret_cast<float*>(stream),
                                     len / static_cast<int>(sizeof(float)));
}

// The buffer is made in stretches between ticks, so a note the tick handler
// starts begins at the tick's own sample.
void SdlSound::fill(float* out, int count) {
  if (paused_.load(std::memory_order_relaxed)) {
    std::fill(out, out + count, 0.0f);
    return;
  }
  while (count > 0) {
    int n = std::min(count, ticks_->samplesUntilTick());
    synth_->render(out, n, PageMutesTheSound() ? 0 : speaker_.frequency());
    out += n;
    count -= n;
    if (ticks_->advance(n)) speaker_.runTick();
  }
}

void SdlSound::startTimer() {
  timerStartMs_ = SDL_GetTicks64();
  timerTicksRun_ = 0;
  if (paused_) pausedAtMs_ = timerStartMs_;  // no time paused before the start
  timerActive_ = true;
  timer_ = SDL_AddTimer(static_cast<Uint32>(TickDueMs(1)), &SdlSound::TimerCallback, this);
}

void SdlSound::stopTimer() {
  timerActive_ = false;
  if (timer_ != 0) SDL_RemoveTimer(timer_);
  timer_ = 0;
  std::lock_guard<std::mutex> wait(timerMutex_);
}

Uint32 SdlSound::TimerCallback(Uint32, void* self) {
  return static_cast<SdlSound*>(self)->runDueTicks();
}

// Runs every tick that elapsed time says is due (normally one; more after a
// stall) and asks to be called again when the next one is.
Uint32 SdlSound::runDueTicks() {
  std::lock_guard<std::mutex> running(timerMutex_);
  if (!timerActive_) return 0;
  if (paused_) return static_cast<Uint32>(TickDueMs(1));
  uint64_t elapsed = SDL_GetTicks64() - timerStartMs_;
  while (TickDueMs(timerTicksRun_ + 1) <= elapsed && timerActive_) {
    ++timerTicksRun_;
    speaker_.runTick();
  }
  uint64_t next = TickDueMs(timerTicksRun_ + 1);
  return static_cast<Uint32>(std::max<uint64_t>(1, next - elapsed));
}

void SdlSound::setVolume(int volume) {
  gain_ = VolumeGain(volume);
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  synth_->setGain(gain_);
  SDL_UnlockAudioDevice(device_);
}

void SdlSound::setPaused(bool paused) {
  // The timer's ticks count from its start: the time paused moves the start
  // on, so the ticks go on from where they stopped instead of catching up.
  std::lock_guard<std::mutex> wait(timerMutex_);
  if (paused == paused_) return;
  uint64_t now = SDL_GetTicks64();
  if (paused)
    pausedAtMs_ = now;
  else
    timerStartMs_ += now - pausedAtMs_;
  paused_ = paused;
}

void SdlSound::handleDeviceRemoved(uint32_t deviceId) {
  if (device_ == 0 || deviceId != device_) return;
  closeDevice();
  startTimer();
}

void SdlSound::stop() {
  closeDevice();
  stopTimer();
}

}  // namespace tw
