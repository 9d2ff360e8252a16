// Part of Tarnwick, under the MIT licence (see LICENSE).
// A text of at most N characters held in place, so that the game state stays
// a plain, trivially copyable record. Assigning a longer text cuts it at N.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace tw {

template <size_t N>
class Text {
 public:
  Text() = default;
  Text(std::string_view s) { assign(s); }    // NOLINT: texts convert freely
  Text(const char* s) { assign(s); }         // NOLINT
  Text(const std::string& s) { assign(s); }  // NOLINT

  void assign(std::string_view s) {
    size_ = static_cast<unsigned char>(std::min(s.size(), N));
    std::copy_n(s.data(), size_, chars_);
  }
  std::string_view view() const { return {chars_, size_}; }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }  // NOLINT
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  static constexpr size_t capacity() { return N; }

  friend bool operator==(const Text& a, std::string_view b) { return a.view() == b; }
  // Texts of different rooms compare by their characters too (without this
  // the two string_view comparisons would be equally good matches).
  template <size_t M>
  friend bool operator==(const Text& a, const Text<M>& b) {
    return a.view() == b.view();
  }

 private:
  static_assert(N < 256, "texts are at most 255 characters");
  char chars_[N]{};
  unsigned char size_ = 0;
};

}  // namespace tw
