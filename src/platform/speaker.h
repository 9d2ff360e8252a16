// Part of Tarnwick, under the MIT licence (see LICENSE).
// The PC speaker: one square-wave tone or silence, and the periodic timer
// tick (18.2065 Hz) that drives the background tune player. The backend
// calls runTick() from whatever drives its tick (an audio sample clock, a
// timer thread or virtual time); the game's tune calls hold a TickLock so
// they never interleave with a tick.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>

namespace tw {

constexpr double kTickHz = 18.2065;

class Speaker {
 public:
  void tone(int hz);
  void silence() { tone(0); }
  int frequency() const { return frequency_.load(); }

  void setTickHandler(std::function<void()> handler);
  void runTick();

  // Called whenever the frequency changes (for the sound log).
  void setListener(std::function<void(int hz)> listener) { listener_ = std::move(listener); }

  class TickLock {
   public:
    explicit TickLock(std::recursive_mutex& m) : lock_(m) {}

   private:
    std::lock_guard<std::recursive_mutex> lock_;
  };
  TickLock lockTick() { return TickLock(mutex_); }

 private:
  std::atomic<int> frequency_{0};
  std::function<void()> handler_;
  std::function<void(int)> listener_;
  std::recursive_mutex mutex_;
};

}  // namespace tw
