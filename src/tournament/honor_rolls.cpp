// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "tournament/honor_rolls.h"

#include <cctype>
#include <cmath>
#include <utility>

#include "core/fatal.h"
#include "platform/codepage437.h"
#include "platform/number_format.h"
#include "tournament/printing.h"
#include "ui/draw_kit.h"
#include "ui/messages.h"
#include "ui/number_text.h"
#include "ui/pointers.h"
#include "ui/tune_player.h"

namespace tw {

namespace {

// A fresh record file: ten equal records held by a made-up angler.
constexpr std::string_view kDefaultArea = "Risky River";
constexpr std::string_view kDefaultAngler = "Hollis Vantreese";
constexpr std::string_view kDefaultDate = "1/23/92";
constexpr std::string_view kDefaultSkill = "PRO";
constexpr std::string_view kDefaultBigFish = "6.0";
constexpr std::string_view kDefaultHeavyStringer = "20.0";

// How much of each line a record file gives the tables.
constexpr size_t kAreaLineLength = 30, kAreaKept = 18;
constexpr size_t kAnglerLineLength = 30, kAnglerKept = 16;
constexpr size_t kFieldLineLength = 25;
// The big-fish threshold reads only this much of the tenth weight.
constexpr size_t kThresholdDigits = 5;

// The boards.
constexpr int kBoardX1 = 150, kBoardY1 = 50, kBoardX2 = 465, kBoardY2 = 300;
constexpr int kSavedX1 = 140, kSavedY1 = 50, kSavedX2 = 475, kSavedY2 = 330;
constexpr int kBrown = 6, kYellow = 14, kWhite = 15, kDarkGrey = 8, kLightGrey = 7;
constexpr int kPlaqueWidth = 140, kPlaqueHeight = 40;
constexpr int kPlaqueLefts[] = {160, 315};
constexpr int kPlaqueTops[] = {70, 115, 160, 205, 250};
constexpr int kRecordCentres[] = {230, 385};
constexpr int kFirstRecordY = 76, kRecordStep = 45, kRecordLineStep = 10;
constexpr int kThickLine = 3;

std::string_view Cut(std::string_view text, size_t length) { return text.substr(0, length); }

HonorRecord DefaultRecord(std::string_view weight) {
  return {kDefaultArea, weight, kDefaultAngler, kDefaultDate, kDefaultSkill};
}

void WriteRollFile(Game& g, std::string_view name, const HonorRoll& roll) {
  if (!g.platform.files.writeLines(name, HonorRollLines(roll)))
    RunTimeIoError(g, kDiskWriteError, name);
}

// Records one after another while lines are left, at most ten; a record
// cut short by the end of the file gets empty fields.
HonorRoll ParseRollFile(const std::vector<std::string>& lines) {
  HonorRoll roll{};
  size_t next = 0;
  auto field = [&](size_t length) {
    return next < lines.size() ? Cut(lines[next++], length) : std::string_view();
  };
  for (HonorRecord& r : roll) {
    if (next >= lines.size()) break;
    r.area = Cut(Cp437UpperText(field(kAreaLineLength)), kAreaKept);
    r.weight = field(kFieldLineLength);
    r.angler = Cut(Cp437UpperText(field(kAnglerLineLength)), kAnglerKept);
    r.date = field(kFieldLineLength);
    r.skill = field(kFieldLineLength);
  }
  return roll;
}

HonorRoll ReadRollFile(Game& g, std::string_view name) {
  auto lines = g.platform.files.readLines(name, kRollFileLimit);
  if (!lines) RunTimeIoError(g, kFileNotFound, name);
  return ParseRollFile(*lines);
}

// The exchange sort the rolls have always had: every pair of places (i, j),
// exchanged when record j is lighter than record i. It leaves the table
// heaviest first, records of equal weight in an order of its own.
void SortRoll(HonorRoll& roll) {
  for (size_t i = 0; i < roll.size(); ++i)
    for (size_t j = 0; j < roll.size(); ++j)
      if (RecordWeight(roll[j].weight) < RecordWeight(roll[i].weight)) std::swap(roll[i], roll[j]);
}

void SetTenthPlaceWeights(HonorRollsState& h) {
  h.bigFishTenth = RecordWeight(Cut(h.bigFish.back().weight, kThresholdDigits));
  h.heavyStringerTenth = RecordWeight(h.heavyStringer.back().weight);
}

std::string TodaysDate(Game& g) { return RecordDate(g.platform.dateTime()); }

void PlayFanfare(Game& g) {
  if (g.state.screen.soundOn) PlayTune(g, kFanfareTune, 3);
}

bool AnsweredPrint(const Game& g) { return std::toupper(g.state.screen.lastKey) == 'P'; }

// --- The boards -----------------------------------------------------------------

void DrawPlaques(Game& g) {
  Graphics& gfx = g.gfx;
  for (int left : kPlaqueLefts)
    for (int top : kPlaqueTops) {
      const int right = left + kPlaqueWidth - 1, bottom = top + kPlaqueHeight - 1;
      gfx.setFillStyle(kSolidFill, kYellow);
      gfx.bar(left, top, right, bottom);
      gfx.setColor(kWhite);
      gfx.line(left, bottom, left, top);
      gfx.line(left, top, right, top);
    }
}

// Brown board, the plaques, and the thick edges that raise it: white on the
// left and top, dark grey on the bottom and right.
void DrawBoard(Game& g) {
  Graphics& gfx = g.gfx;
  FramedBox(g, kBoardX1, kBoardY1, kBoardX2, kBoardY2, kBrown, kBrown);
  DrawPlaques(g);
  gfx.setLineStyle(kSolidLine, 0, kThickLine);
  gfx.setColor(kWhite);
  gfx.line(150, 300, 150, 52);
  gfx.line(150, 52, 465, 52);
  gfx.setColor(kDarkGrey);
  gfx.line(152, 299, 464, 299);
  gfx.line(464, 299, 464, 54);
  gfx.setLineStyle(kSolidLine, 0, 1);
}

// The title twice, dark grey below and light grey a pixel up and left of it
// (or straight above it, as the heavy-stringer title has always been).
void DrawTitle(Game& g, std::string_view title, int x, int shadowX) {
  Graphics& gfx = g.gfx;
  gfx.setTextStyle(kDefaultFont, 0, 1);
  gfx.setTextJustify(kLeftText, kTopText);
  gfx.setColor(kDarkGrey);
  gfx.outTextXY(shadowX, 58, title);
  gfx.setColor(kLightGrey);
  gfx.outTextXY(x, 57, title);
}

// Each record on its plaque in four centred lines; `weightGap` stands
// between the weight and the date.
void DrawRecords(Game& g, const HonorRoll& roll, std::string_view weightGap) {
  Graphics& gfx = g.gfx;
  gfx.setTextStyle(kDefaultFont, 0, 1);
  gfx.setTextJustify(kCenterText, kVCenterText);
  gfx.setColor(kDarkGrey);
  for (int k = 0; k < kHonorRollPlaces; ++k) {
    const HonorRecord& r = roll[k];
    const int x = kRecordCentres[k / 5];
    const int y = kFirstRecordY + kRecordStep * (k % 5);
    gfx.outTextXY(x, y, r.angler);
    gfx.outTextXY(x, y + kRecordLineStep, r.weight.str() + std::string(weightGap) + r.date.str());
    gfx.outTextXY(x, y + 2 * kRecordLineStep, Cut(r.area, 17));
    gfx.outTextXY(x, y + 3 * kRecordLineStep, "SKILL: " + r.skill.str());
  }
  gfx.setTextJustify(kLeftText, kTopText);
}

// A printed record: five right-aligned columns.
std::string ReportLine(const HonorRecord& r) {
  return RightAlign(Cut(r.area, 18), 18) + RightAlign(r.weight, 12) +
         RightAlign(Cut(r.angler, 16), 20) + RightAlign(r.date, 12) + RightAlign(r.skill, 12);
}

std::vector<std::string> RollReport(std::string title, std::string columns, const HonorRoll& roll) {
  std::vector<std::string> lines = {std::move(title), " ", std::move(columns),
                                    std::string(75, '-')};
  for (const HonorRecord& r : roll) lines.push_back(ReportLine(r));
  return lines;
}

// The tenth record of a roll becomes the angler's new one.
HonorRecord NewRecord(const GameState& s, Angler who, double weight, std::string_view date,
                      std::string_view skill) {
  return {s.lake.lakeName.view(), RealToText(weight, 2, 2), s.angler(who).name.view(), date, skill};
}

}  // namespace

// --- The record files ---------------------------------------------------------

std::vector<std::string> HonorRollLines(const HonorRoll& roll) {
  std::vector<std::string> lines;
  for (const HonorRecord& r : roll)
    for (const auto* field : {&r.area, &r.weight, &r.angler, &r.date, &r.skill})
      lines.push_back(field->str());
  return lines;
}

void CreateDefaultHonorRolls(Game& g) {
  const std::pair<std::string_view, std::string_view> files[] = {
      {kBigFishFile, kDefaultBigFish}, {kHeavyStringerFile, kDefaultHeavyStringer}};
  for (const auto& [name, weight] : files) {
    if (g.platform.files.read(name, kRollFileLimit)) continue;
    HonorRoll roll;
    roll.fill(DefaultRecord(weight));
    WriteRollFile(g, name, roll);
  }
}

void PrepareHonorRollFiles(Game& g) {
  CreateDefaultHonorRolls(g);
  LoadHonorRolls(g);
}

void LoadHonorRolls(Game& g) {
  HonorRollsState& h = g.state.honorRolls;
  // Each roll starts empty: a short file leaves its last places blank.
  h.heavyStringer = ReadRollFile(g, kHeavyStringerFile);
  h.bigFish = ReadRollFile(g, kBigFishFile);
  SortHonorRolls(g.state);
}

void SortHonorRolls(GameState& s) {
  SortRoll(s.honorRolls.bigFish);
  SortRoll(s.honorRolls.heavyStringer);
  SetTenthPlaceWeights(s.honorRolls);
}

void SaveHonorRolls(Game& g) {
  SortHonorRolls(g.state);
  if (!g.platform.files.read(kBigFishFile, kRollFileLimit)) {
    ShowMessage(g, {"Cannot save your records...file not found"}, WaitMode::Idle);
    return;
  }
  WriteRollFile(g, kBigFishFile, g.state.honorRolls.bigFish);
  WriteRollFile(g, kHeavyStringerFile, g.state.honorRolls.heavyStringer);
}

// A decimal number and nothing after it, leading blanks allowed; "nan",
// "inf" and the like are no weights.
double RecordWeight(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) ||
                        text.front() == '-' || text.front() == '.'))
    return 0.0;
  return ParseWholeDecimal(text).value_or(0.0);
}

// --- Thresholds ------------------------------------------------------------------

double BigFishTenthWeight(const Game& g) { return g.state.honorRolls.bigFishTenth; }

bool EarnsBigFishRecord(const Game& g, double weight) {
  return weight > BigFishTenthWeight(g) && weight >= kLegalRecordWeight;
}

double HeavyStringerTenthWeight(const Game& g) { return g.state.honorRolls.heavyStringerTenth; }

void RefreshTenthPlaceWeights(Game& g) { SetTenthPlaceWeights(g.state.honorRolls); }

// --- Records and certificates ------------------------------------------------------

std::string RecordDate(const DateTime& date) {
  const int year = ((date.year % 100) + 100) % 100;
  return IntToText(date.month) + "/" + IntToText(date.day) + "/" + (year < 10 ? "0" : "") +
         IntToText(year);
}

std::string RecordSkill(const GameState& s) {
  std::string skill(SkillLetters(s.setup.skill));
  if (s.setup.practice) skill += " (PRAC)";
  return skill;
}

void AwardBigFish(Game& g, Angler who) {
  const std::string date = TodaysDate(g), skill = RecordSkill(g.state);
  PlayFanfare(g);
  ShowMessageLines(
      g,
      {g.angler(who).name.str() + "....", "A nearby official has noticed the large fish",
       "you just caught and believes it is one of the",
       "TOP TEN biggest fish! After weighing the fish",
       "and checking his record book, he presents you",
       "with a beautiful certificate and adds your", "name to the record plaque!"},
      WaitMode::AnyInput);
  g.state.honorRolls.bigFish.back() =
      NewRecord(g.state, who, g.state.tournament.currentFishWeight, date, skill);
  SaveHonorRolls(g);
}

void AddHeavyStringer(Game& g, Angler who) {
  // Only the upper levels reach the Hall of Fame (a novice is told so).
  const std::string_view skill = SkillLetters(g.state.setup.skill);
  g.state.honorRolls.heavyStringer.back() =
      NewRecord(g.state, who, g.angler(who).tournamentTotal, TodaysDate(g), skill);
  SaveHonorRolls(g);
}

void CheckHallOfFame(Game& g, Angler who) {
  const GameState& s = g.state;
  PlayFanfare(g);
  const std::string first = g.angler(who).name.str() + "....";
  const char* const congratulations = "Congratulations! The total weight of the fish";
  if (s.setup.skill == Skill::Novice) {
    ShowMessageLines(g,
                     {first, congratulations, "you weighed in is certainly impressive! If you",
                      "had been fishing in INTERMEDIATE or PRO skill",
                      "levels your total weight would have qualified you",
                      "for the Tarnwick Hall of Fame plaque!"},
                     WaitMode::Idle);
    return;
  }
  if (s.setup.practice) {
    ShowMessageLines(
        g,
        {first, congratulations, "you weighed in is certainly impressive! If you",
         "had not been fishing in PRACTICE MODE your",
         "total weight would have qualified you for the", "Tarnwick Hall of Fame plaque!"},
        WaitMode::Idle);
    return;
  }
  ShowMessageLines(g,
                   {first, congratulations, "you weighed in is one of the TOP TEN total",
                    "weights on record! The officials are adding",
                    "your name to the record book, and to the", "Tarnwick Hall of Fame plaque!"},
                   WaitMode::Idle);
  AddHeavyStringer(g, who);
}

// --- The boards and the paper ---------------------------------------------------------

void ShowHonorRolls(Game& g) {
  const HonorRollsState& h = g.state.honorRolls;
  if (h.bigFish.back().area.empty()) {
    ShowMessage(g, {"Record information is not available...."}, WaitMode::Idle);
    return;
  }
  const HiddenPointers hidden = HideDevicePointers(g);
  const Block under = g.gfx.getImage(kSavedX1, kSavedY1, kSavedX2, kSavedY2);

  DrawBoard(g);
  DrawTitle(g, "Tarnwick BIG FISH Honor Roll", 185, 186);
  DrawRecords(g, h.bigFish, " lb. ");
  ShowMessage(g, {"Press P to print Big Fish records", "Any other key to see Heavy Stringers"},
              WaitMode::Key);
  if (AnsweredPrint(g)) PrintIfReady(g, BigFishReport(g.state));

  g.gfx.setFillStyle(kSolidFill, kBrown);
  g.gfx.bar(180, 56, 450, 64);
  DrawPlaques(g);
  DrawTitle(g, "Tarnwick HEAVY STRINGER Honor Roll", 165, 165);
  DrawRecords(g, h.heavyStringer, "lb. ");
  ShowMessage(g, {"Press P to print Heavy Stringer records", "Any other key to continue"},
              WaitMode::Key);
  const bool print = AnsweredPrint(g);

  // The message boxes put the pointers back over the board: off again
  // before the screen under the board returns.
  HideDevicePointers(g);
  g.gfx.putImage(kSavedX1, kSavedY1, under, kCopyPut);
  RestoreDevicePointers(g, hidden);
  if (print) PrintIfReady(g, HeavyStringerReport(g.state));
}

std::vector<std::string> BigFishReport(const GameState& s) {
  return RollReport("Tarnwick BIG FISH HONOR ROLL",
                    "      FISHING AREA       WEIGHT         ANGLER           DATE        SKILL",
                    s.honorRolls.bigFish);
}

std::vector<std::string> HeavyStringerReport(const GameState& s) {
  return RollReport(" Tarnwick HEAVY STRINGER HONOR ROLL",
                    "      FISHING AREA       WEIGHT            ANGLER        DATE         SKILL",
                    s.honorRolls.heavyStringer);
}

}  // namespace tw
