// Part of Tarnwick, under the MIT licence (see LICENSE).
// Walking the saved game's list of fields (tournament/saved_fields.h): the
// path of names to each field, and each kind of field's form in the file.
//
// In the file every field is little-endian and packed: a flag, a character
// or a byte is one byte, a whole number four, a real number its eight IEEE
// bytes; a text of room N is its N characters followed by its length byte;
// a point is its x then its y; a fish's tastes are their four bytes; an
// array is its elements in order. Flags and text lengths are carried as
// their bytes and judged by the range checks, which name them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "tournament/saved_fields.h"

namespace tw {

// Gives a walker the dotted path of each field ("anglers[1].rods[3].drawer")
// and goes into nested records; the walker D has
//   template <class T> void leaf(const std::string& path, T& member, const char* words,
//                                const FieldRange& range);
//   template <class T> void skipped(const std::string& path, T& member);
// and may have enter/leave(const std::string& path, S& record) (by default nothing).
template <typename D>
class FieldWalk {
 public:
  template <typename T>
  void field(const char* name, T& member, const char* words, FieldRange range = {}) {
    self().leaf(pathTo(name), member, words, range);
  }
  template <typename T>
  void notSaved(const char* name, T& member) {
    self().skipped(pathTo(name), member);
  }
  template <typename S>
  void nested(const char* name, S& record) {
    visit(pathTo(name), record);
  }
  template <typename S, size_t N>
  void nested(const char* name, std::array<S, N>& records) {
    for (size_t k = 0; k < N; ++k) visit(pathTo(name) + "[" + std::to_string(k) + "]", records[k]);
  }
  template <typename S>
  void enter(const std::string&, S&) {}
  template <typename S>
  void leave(const std::string&, S&) {}

 private:
  D& self() { return static_cast<D&>(*this); }
  std::string pathTo(const char* name) const {
    return prefix_.empty() ? std::string(name) : prefix_ + "." + name;
  }
  template <typename S>
  void visit(std::string path, S& record) {
    std::swap(prefix_, path);
    self().enter(prefix_, record);
    ListFields(self(), record);
    self().leave(prefix_, record);
    std::swap(prefix_, path);
  }
  std::string prefix_;
};

// A field's width in the file.
template <typename T>
struct FieldForm;
template <>
struct FieldForm<bool> {
  static constexpr size_t kWidth = 1;
};
template <>
struct FieldForm<char> {
  static constexpr size_t kWidth = 1;
};
template <>
struct FieldForm<uint8_t> {
  static constexpr size_t kWidth = 1;
};
// A named code (a skill, a device, a heading) is its character.
template <typename T>
requires std::is_enum_v<T>
struct FieldForm<T> {
  static_assert(sizeof(T) == 1);
  static constexpr size_t kWidth = 1;
};
template <>
struct FieldForm<int> {
  static constexpr size_t kWidth = 4;
};
template <>
struct FieldForm<double> {
  static constexpr size_t kWidth = 8;
};
template <size_t N>
struct FieldForm<Text<N>> {
  static constexpr size_t kWidth = N + 1;
};
template <>
struct FieldForm<Point> {
  static constexpr size_t kWidth = 8;
};
template <>
struct FieldForm<FishSpot> {
  static constexpr size_t kWidth = 4;
};
template <typename T, size_t N>
struct FieldForm<std::array<T, N>> {
  static constexpr size_t kWidth = N * FieldForm<T>::kWidth;
};
template <typename T>
constexpr size_t kFieldWidth = FieldForm<T>::kWidth;

static_assert(sizeof(int) == 4 && sizeof(double) == 8 && std::numeric_limits<double>::is_iec559);

// The bytes of a value as the file holds it.
inline void PutBytes(std::string& out, uint64_t bits, size_t width) {
  for (size_t k = 0; k < width; ++k) out += static_cast<char>((bits >> (8 * k)) & 0xFF);
}
inline uint64_t GetBytes(const char* in, size_t width) {
  uint64_t bits = 0;
  for (size_t k = 0; k < width; ++k) bits |= uint64_t(static_cast<uint8_t>(in[k])) << (8 * k);
  return bits;
}

// One byte as it is held: a flag's byte is taken whatever it holds.
template <typename T>
uint8_t RawByte(const T& one) {
  static_assert(sizeof(T) == 1);
  uint8_t byte;
  std::memcpy(&byte, &one, 1);
  return byte;
}

template <size_t N>
void PutElements(std::string& out, const Text<N>& text);
template <typename T, size_t N>
void PutElements(std::string& out, const std::array<T, N>& values);
template <size_t N>
void GetElements(const char* in, Text<N>& text);
template <typename T, size_t N>
void GetElements(const char* in, std::array<T, N>& values);
template <size_t N>
bool ElementsInRange(const Text<N>& text, const FieldRange&);
template <typename T, size_t N>
bool ElementsInRange(const std::array<T, N>& values, const FieldRange& range);

template <typename T>
void PutField(std::string& out, const T& value) {
  if constexpr (sizeof(T) == 1 && (std::is_integral_v<T> || std::is_enum_v<T>)) {
    out += static_cast<char>(RawByte(value));
  } else if constexpr (std::is_same_v<T, int>) {
    PutBytes(out, static_cast<uint32_t>(value), 4);
  } else if constexpr (std::is_same_v<T, double>) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    PutBytes(out, bits, 8);
  } else if constexpr (std::is_same_v<T, Point>) {
    PutField(out, value.x);
    PutField(out, value.y);
  } else if constexpr (std::is_same_v<T, FishSpot>) {
    for (uint8_t byte : {value.eagerness, value.colour, value.drawer, value.bait})
      out += char(byte);
  } else {
    PutElements(out, value);
  }
}

template <size_t N>
void PutElements(std::string& out, const Text<N>& text) {
  static_assert(sizeof(Text<N>) == N + 1, "a text is its characters and its length byte");
  char bytes[N + 1];
  std::memcpy(bytes, &text, N + 1);
  out.append(bytes, N + 1);
}
template <typename T, size_t N>
void PutElements(std::string& out, const std::array<T, N>& values) {
  for (const T& value : values) PutField(out, value);
}

// Reads the value at `in`, which holds at least the field's width.
template <typename T>
void GetField(const char* in, T& value) {
  if constexpr (sizeof(T) == 1 && (std::is_integral_v<T> || std::is_enum_v<T>)) {
    std::memcpy(&value, in, 1);
  } else if constexpr (std::is_same_v<T, int>) {
    value = static_cast<int>(static_cast<uint32_t>(GetBytes(in, 4)));
  } else if constexpr (std::is_same_v<T, double>) {
    const uint64_t bits = GetBytes(in, 8);
    std::memcpy(&value, &bits, 8);
  } else if constexpr (std::is_same_v<T, Point>) {
    GetField(in, value.x);
    GetField(in + 4, value.y);
  } else if constexpr (std::is_same_v<T, FishSpot>) {
    value = {uint8_t(in[0]), uint8_t(in[1]), uint8_t(in[2]), uint8_t(in[3])};
  } else {
    GetElements(in, value);
  }
}
template <size_t N>
void GetElements(const char* in, Text<N>& text) {
  std::memcpy(&text, in, N + 1);
}
template <typename T, size_t N>
void GetElements(const char* in, std::array<T, N>& values) {
  for (size_t k = 0; k < N; ++k) GetField(in + k * kFieldWidth<T>, values[k]);
}

// Whether a field's value is one the game can hold: a flag false or true,
// a text no longer than its room, a point on the screen, a number within
// the field's range. A fish's tastes are judged with the depths.
constexpr int kScreenRight = 639, kScreenBottom = 349;
template <typename T>
bool FieldInRange(const T& value, const FieldRange& range) {
  if constexpr (std::is_same_v<T, bool>) {
    return RawByte(value) <= 1;
  } else if constexpr (std::is_arithmetic_v<T>) {
    return double(value) >= range.low && double(value) <= range.high;
  } else if constexpr (std::is_enum_v<T>) {
    return FieldInRange(static_cast<std::underlying_type_t<T>>(value), range);
  } else if constexpr (std::is_same_v<T, Point>) {
    return value.x >= 0 && value.x <= kScreenRight && value.y >= 0 && value.y <= kScreenBottom;
  } else if constexpr (std::is_same_v<T, FishSpot>) {
    return true;
  } else {
    return ElementsInRange(value, range);
  }
}
template <size_t N>
bool ElementsInRange(const Text<N>& text, const FieldRange&) {
  return text.size() <= N;
}
template <typename T, size_t N>
bool ElementsInRange(const std::array<T, N>& values, const FieldRange& range) {
  for (const T& value : values)
    if (!FieldInRange(value, range)) return false;
  return true;
}

}  // namespace tw
