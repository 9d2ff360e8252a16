// Part of Tarnwick, under the MIT licence (see LICENSE).
// The setup screen's choices: the skill level and each player's device.
// Each is held as the digit the setup file and the saved game have always
// written for it, so the state's bytes are those characters.
#pragma once

#include <string_view>

namespace tw {

enum class Skill : char { Novice = '0', Intermediate = '1', Professional = '2' };
enum class MainDevice : char { Mouse = '0', Keyboard = '1' };
enum class PartnerDevice : char { Joystick = '0', Keyboard = '1', None = '2' };

// The digit a choice is written as.
template <typename Choice>
constexpr char DigitOf(Choice choice) {
  return static_cast<char>(choice);
}
// A choice's place in its list on the setup screen, from 0, and back.
template <typename Choice>
constexpr int PlaceOf(Choice choice) {
  return DigitOf(choice) - '0';
}
template <typename Choice>
constexpr Choice ChoiceAtPlace(int place) {
  return static_cast<Choice>('0' + place);
}

// The level as the results screens name it: "Novice", "Intermediate" or
// "PRO".
std::string_view SkillName(Skill skill);
// The level in three letters, as the records and the status line show it:
// "NOV", "INT" or "PRO".
std::string_view SkillLetters(Skill skill);

}  // namespace tw
