// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "soak/setup_choices.h"

#include <charconv>

namespace tw::soak {

namespace {

// Where the screen's items are clicked: the middle of each rectangle.
std::string ClickLakeEntry(int n) {
  // Entries run 25 to a column, ten pixels apart from 18 down. Lake 25 is clicked at 137 258, and
  // lake 26 starts the second column at 379 18. Numbers count from 1, hence the n - 1.
  const int column = n <= 25 ? 137 : 379;
  return "click " + std::to_string(column) + " " + std::to_string(18 + 10 * ((n - 1) % 25));
}
const char* ClickMainDevice(bool keyboard) { return keyboard ? "click 570 67" : "click 570 52"; }
std::string ClickPartnerDevice(PartnerDevice p) {
  return "click 570 " + std::to_string(102 + 15 * PlaceOf(p));
}
std::string ClickSkill(int skill) { return "click 570 " + std::to_string(189 + 20 * skill); }

// The keyboard's way: Right moves the active box on (lakes, main player,
// partner, skill), Up and Down step through the active box's items.
class BoxKeys {
 public:
  // Keeps a reference to the caller's lines, so the vector must outlive this object. Counting
  // starts at box 1, the lakes.
  explicit BoxKeys(std::vector<std::string>& lines) : lines_(lines) {}

  void goTo(int box) {
    // Right is the only move used, so a box to the left is reached by wrapping: from 3 to 2 takes
    // three presses, through 4 and 1. A box outside 1 to 4 would never end the loop.
    while (box_ != box) {
      lines_.push_back("key Right");
      box_ = box_ % 4 + 1;
    }
  }
  void press(const char* key, int times) {
    for (int i = 0; i < times; ++i) lines_.push_back(std::string("key ") + key);
  }

 private:
  std::vector<std::string>& lines_;
  int box_ = 1;
};

void PartnerByKeys(BoxKeys& keys, PartnerDevice from, PartnerDevice to) {
  // The three places form a ring, so one key press covers any change. From place 0 to 2 the sum is
  // (2 - 0 + 3) % 3 = 2, which means one Up instead of two Downs.
  const int steps = (PlaceOf(to) - PlaceOf(from) + 3) % 3;
  keys.goTo(3);
  keys.press(steps == 1 ? "Down" : "Up", steps == 0 ? 0 : 1);
}

void ByKeys(std::vector<std::string>& lines, const SetupChoices& from, const SetupChoices& to,
            int lakeCount, bool restoreOffered) {
  BoxKeys keys(lines);
  if (to.lake != from.lake && lakeCount >= 1) {
    // The Down count below wraps past the last lake: from 48 to 2 of 50 lakes it is (2 - 48 + 50)
    // % 50 = 4. With a restore on offer the lake is clicked instead, so nothing depends on
    // counting steps.
    if (restoreOffered)
      lines.push_back(ClickLakeEntry(to.lake));
    else
      keys.press("Down", (to.lake - from.lake + lakeCount) % lakeCount);
  }
  // Only one player may be on the keyboard: the one who leaves it goes first.
  const bool partnerFirst = to.mainOnKeyboard;
  if (partnerFirst) PartnerByKeys(keys, from.partner, to.partner);
  if (to.mainOnKeyboard != from.mainOnKeyboard) {
    keys.goTo(2);
    keys.press("Down", 1);
  }
  if (!partnerFirst) PartnerByKeys(keys, from.partner, to.partner);
  keys.goTo(4);
  // Adding 4 keeps the count from going negative: from skill 3 to 1 gives two Downs.
  keys.press("Down", (to.skill - from.skill + 4) % 4);
}

void ByClicks(std::vector<std::string>& lines, const SetupChoices& from, const SetupChoices& to,
              int lakeCount) {
  // A click names its item outright, so unchanged settings need no line, and without lakes there
  // is no entry to click.
  if (to.lake != from.lake && lakeCount >= 1) lines.push_back(ClickLakeEntry(to.lake));
  const bool partnerFirst = to.mainOnKeyboard;
  if (partnerFirst && to.partner != from.partner) lines.push_back(ClickPartnerDevice(to.partner));
  if (to.mainOnKeyboard != from.mainOnKeyboard) lines.push_back(ClickMainDevice(to.mainOnKeyboard));
  if (!partnerFirst && to.partner != from.partner) lines.push_back(ClickPartnerDevice(to.partner));
  if (to.skill != from.skill) lines.push_back(ClickSkill(to.skill));
}

}  // namespace

SetupChoices StartingChoices() { return SetupChoices{}; }

SetupChoices CurrentChoices(const GameState& s) {
  SetupChoices c;
  const std::string_view number = s.setup.lakeNumber.view();
  // If the number is empty or doesn't parse, from_chars leaves c.lake at its default.
  std::from_chars(number.data(), number.data() + number.size(), c.lake);
  c.mainOnKeyboard = s.setup.mainUsesKeyboard;
  c.partner = s.setup.partnerUsesJoystick   ? PartnerDevice::Joystick
              : s.setup.partnerUsesKeyboard ? PartnerDevice::Keyboard
                                            : PartnerDevice::None;
  // Practice is a flag of its own in the setup but the fourth item in the skill box, so it
  // overrides the stored skill.
  c.skill = s.setup.practice ? 3 : PlaceOf(s.setup.skill);
  return c;
}

SetupChoices RandomChoices(Dice& dice, int lakeCount, bool joystickPlugged) {
  SetupChoices c;
  c.lake = lakeCount >= 1 ? dice.between(1, lakeCount) : 1;
  // The weights stand in the order of the devices' places, joystick first. Its weight is zero when
  // none is plugged in.
  const int partner = dice.weighted({joystickPlugged ? 1.0 : 0.0, 2.0, 1.5});
  c.partner = ChoiceAtPlace<PartnerDevice>(partner);
  // The partner is drawn first because only one player may have the keyboard. If the partner holds
  // it, no dice are rolled here.
  c.mainOnKeyboard = c.partner != PartnerDevice::Keyboard && dice.chance(0.4);
  c.skill = dice.weighted({3, 2, 2, 1});
  return c;
}

std::vector<std::string> SetupScreenLines(Dice& dice, const SetupChoices& from,
                                          const SetupChoices& to, int lakeCount,
                                          bool restoreOffered, bool save) {
  std::vector<std::string> lines;
  if (dice.chance(0.5))
    ByKeys(lines, from, to, lakeCount, restoreOffered);
  else
    ByClicks(lines, from, to, lakeCount);
  if (save)
    lines.push_back(dice.chance(0.5) ? "key S" : "click 592 315");
  else
    lines.push_back(dice.chance(0.5) ? "key O" : "click 540 315");
  return lines;
}

// The restore entry sits at 268, one row below lake 50 at 258.
std::vector<std::string> RestoreLines() { return {"click 379 268", "key O"}; }

std::string RandomName(Dice& dice) {
  static const std::vector<std::string> kFirst = {"ABEL",  "CORA",  "DUNK", "ELSIE", "FENN", "GUS",
                                                  "HOLT",  "IRMA",  "JUNE", "KIP",   "LOTT", "MOSS",
                                                  "NELDA", "ORVAL", "PIP",  "RENÉE", "SÖREN"};
  static const std::vector<std::string> kLast = {
      "BRACKWATER", "CULVERHOUSE", "DRAYMOOR", "FENWICK", "GALLOWAY",
      "HEDGECOCK",  "MARSHBANK",   "REEDLY",   "TULLOCH", "ÅKERBY"};
  std::string name = dice.pick(kFirst);
  if (dice.chance(0.7)) name += " " + dice.pick(kLast);
  // Now and then a name longer than the records keep, or typed in lower case
  // (the accented capitals stay: the game upper-cases them again).
  if (dice.chance(0.05)) name += " OF THE UPPER " + dice.pick(kLast);
  // Only the bytes A to Z change, so RENÉE becomes renÉe.
  if (dice.chance(0.1))
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return name;
}

std::vector<std::string> EntryFormLines(Dice& dice, bool twoPlayers) {
  std::vector<std::string> lines;
  std::string mainName;
  auto enterName = [&](const std::string& name) {
    // An empty name types nothing, and Enter alone moves past the field.
    if (!name.empty()) lines.push_back("type " + name);
    if (!name.empty() && dice.chance(0.1)) lines.push_back("key Backspace");
    lines.push_back("key Enter");
  };
  // One time in four the main player stays nameless, and then the partner can't repeat the name.
  if (dice.chance(0.75)) mainName = RandomName(dice);
  enterName(mainName);
  if (twoPlayers) {
    // Rarely both players give the same name.
    enterName(!mainName.empty() && dice.chance(0.05) ? mainName
              : dice.chance(0.75)                    ? RandomName(dice)
                                                     : "");
  }
  // One more key follows the last name's own Enter.
  lines.push_back(dice.chance(0.5) ? "key Enter" : "key Space");
  return lines;
}

}  // namespace tw::soak
