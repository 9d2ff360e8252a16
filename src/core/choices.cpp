// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "core/choices.h"

namespace tw {

std::string_view SkillName(Skill skill) {
  switch (skill) {
    case Skill::Novice: return "Novice";
    case Skill::Intermediate: return "Intermediate";
    default: return "PRO";
  }
}

std::string_view SkillLetters(Skill skill) {
  switch (skill) {
    case Skill::Novice: return "NOV";
    case Skill::Intermediate: return "INT";
    default: return "PRO";
  }
}

}  // namespace tw
