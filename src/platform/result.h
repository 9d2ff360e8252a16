// Part of Tarnwick, under the MIT licence (see LICENSE).
// What a call that can fail without ending the program gives back: its value,
// or the reason it has none. The reason is words for the player or the log
// by default; a caller that must tell failures apart (a file that is missing
// from one that could not be read) names a code of its own instead.
//
//   Result<std::string> text = files.read("LAKES.TXT", kLimit);
//   if (!text) return Fail(text.reason());
//   Use(*text);
//
// A call with nothing to give back returns Status: Done() or a reason.
// Faults that cannot be recovered do not come through here; they end the
// program (core/fatal.h).
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace tw {

// The reason half of a result: made with Fail(reason) and taken by any
// Result whose reason type it converts to.
template <typename Reason>
struct Failure {
  Reason reason;
};
template <typename Reason>
Failure<Reason> Fail(Reason reason) {
  return {std::move(reason)};
}
inline Failure<std::string> Fail(const char* reason) { return {reason}; }

// The value of a call that gives back nothing but success.
struct Nothing {};
inline constexpr Nothing Done() { return {}; }

template <typename T, typename Reason = std::string>
class [[nodiscard]] Result {
 public:
  Result(T value) : held_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit
  template <typename R>
  Result(Failure<R> failure)  // NOLINT: implicit
      : held_(std::in_place_index<1>, Reason(std::move(failure.reason))) {}

  bool ok() const { return held_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // The value; only when ok().
  T& value() & { return Checked(*this), std::get<0>(held_); }
  const T& value() const& { return Checked(*this), std::get<0>(held_); }
  T&& value() && { return Checked(*this), std::get<0>(std::move(held_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T valueOr(T fallback) const& { return ok() ? std::get<0>(held_) : std::move(fallback); }

  // Why there is no value; only when !ok().
  const Reason& reason() const {
    assert(!ok());
    return std::get<1>(held_);
  }
  // The reason, or fallback when there is a value (a test's "" for none).
  Reason reasonOr(Reason fallback) const {
    if (const Reason* reason = std::get_if<1>(&held_)) return *reason;
    return fallback;
  }

 private:
  static void Checked(const Result& r) {
    assert(r.ok());
    (void)r;
  }
  std::variant<T, Reason> held_;
};

// Success with nothing to give back, or the reason of a failure.
template <typename Reason = std::string>
using StatusOf = Result<Nothing, Reason>;
using Status = StatusOf<>;

}  // namespace tw
