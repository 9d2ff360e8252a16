// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "replays/replay_expect.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace tw::testing {

namespace {

using nlohmann::json;

// Turns the text of a replay's script and expect files into structures, holds a finished run
// against the expectations, and rewrites them from that run. ParseExpectLine checks each line's
// syntax once, so the later steps parse values and index the screen without checking again. Both
// comparing and updating read the run through the same helpers, FindPath, PixelValue and
// ExitValue, so a rewritten value has the form the check expects. A check answers with an empty
// string when the expectation holds and with the failure's text otherwise. There is no shared
// state; parse errors travel back through the problem argument.
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// A final newline adds no empty line, and a last line without one still counts. A '\r' before the
// newline stays in the line, which is why callers trim before they match.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// Succeeds when the whole string is the number: stoi would take "12x" as 12, so the count of used
// characters is compared with the length. On such a failure out has already been changed. Text
// that is no number, or too large for an int, makes stoi throw and ends in false too.
bool ParseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  size_t used = 0;
  try {
    out = std::stoi(s, &used);
  } catch (...) {
    return false;
  }
  return used == s.size();
}

// The value after " = ", or nothing when the line has none.
std::optional<std::pair<std::string, std::string>> SplitAtEquals(const std::string& s) {
  // The first " = " splits, so a value may hold another one. The spaces are part of the separator:
  // "day=2" has none.
  size_t at = s.find(" = ");
  if (at == std::string::npos) return std::nullopt;
  return std::make_pair(Trim(s.substr(0, at)), Trim(s.substr(at + 3)));
}

// A state path: names joined by '.', each name followed by any [index].
const json* FindPath(const json& root, const std::string& path) {
  // Walks down from the root one step a turn. For "anglers[0].fishCount" it takes the name
  // "anglers", then index 0, then skips the '.' and takes "fishCount". The result points into root
  // and lives no longer than it.
  const json* at = &root;
  size_t i = 0;
  while (i < path.size()) {
    if (path[i] == '.') ++i;
    if (i < path.size() && path[i] == '[') {
      size_t close = path.find(']', i);
      int index = 0;
      if (close == std::string::npos || !ParseInt(path.substr(i + 1, close - i - 1), index))
        return nullptr;
      // The const operator[] of the JSON library does not check its argument, so the type and the
      // range must be settled before the step down. The name branch does the same with contains().
      if (!at->is_array() || index < 0 || size_t(index) >= at->size()) return nullptr;
      at = &(*at)[size_t(index)];
      i = close + 1;
      continue;
    }
    size_t end = path.find_first_of(".[", i);
    std::string name = path.substr(i, end == std::string::npos ? std::string::npos : end - i);
    if (name.empty() || !at->is_object() || !at->contains(name)) return nullptr;
    at = &(*at)[name];
    i = end == std::string::npos ? path.size() : end;
  }
  return at;
}

// Equal values, numbers within a billionth of their size: a weight written
// as 18.42 matches 18.420000000000002.
bool SameValue(const json& a, const json& b) {
  // Numbers come before the type comparison because the library has separate types for integers
  // and floats; without this, 0 would differ from 0.0. The 1.0 in the maximum gives values smaller
  // than one a fixed margin of 1e-9, so comparing with zero works.
  if (a.is_number() && b.is_number()) {
    double x = a.get<double>(), y = b.get<double>();
    return std::fabs(x - y) <= 1e-9 * std::max({1.0, std::fabs(x), std::fabs(y)});
  }
  if (a.type() != b.type()) return false;
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameValue(a[i], b[i])) return false;
    return true;
  }
  if (a.is_object()) {
    // Equal sizes plus each key of a found in b mean that both hold the same keys, so b needs no
    // loop of its own.
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it)
      if (!b.contains(it.key()) || !SameValue(it.value(), b[it.key()])) return false;
    return true;
  }
  return a == b;
}

std::string RgbText(const Rgb& c) {
  // Room for '#', six digits and the closing zero. The digits are upper case and pixels are
  // compared as text, so an expect file has to write #00AAAA, not #00aaaa.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

// PixelValue indexes the page with these coordinates unchecked; this test at parse time is what
// keeps them in range.
bool OnScreen(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }

// The pixel's value in the form the expectation uses: "#RRGGBB" when it
// names a colour, the palette index otherwise.
std::string PixelValue(const ExpectLine& line, const ReplayOutcome& outcome) {
  // The page is indexed row first, the expect line gives X first. A "?" does not start with '#',
  // so a placeholder is answered with the palette index.
  const uint8_t index = outcome.page[line.y][line.x];
  if (StartsWith(line.expected, "#")) return RgbText(PaletteValueToRgb(outcome.palette[index]));
  return std::to_string(index);
}

std::string ExitValue(const ReplayOutcome& outcome) {
  return outcome.ranOut ? "none" : std::to_string(outcome.exitCode);
}

// The speaker played hz and changed again exactly ms later.
bool SoundHasTone(const std::string& log, int hz, int ms) {
  std::vector<std::pair<long long, int>> changes;
  std::istringstream in(log);
  long long t = 0;
  int f = 0;
  while (in >> t >> f) changes.emplace_back(t, f);
  // A tone's length is the gap to the next change: "100 440" followed by "350 0" is 440 Hz for 250
  // ms. The last change has no successor, so its tone has no length and cannot match.
  for (size_t i = 0; i + 1 < changes.size(); ++i)
    if (changes[i].second == hz && changes[i + 1].first - changes[i].first == ms) return true;
  return false;
}

// Dumping as JSON adds the quotes and escapes control characters, so a difference in "\r\n" or a
// form feed can be seen in the message.
std::string Quoted(const std::string& s) { return json(s).dump(); }

// Where two printouts part: "line 12: expected "...", got "..."".
std::string FirstPrinterDifference(const std::string& expected, const std::string& got) {
  auto split = [](const std::string& s) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < s.size()) {
      size_t nl = s.find('\n', start);
      // The newline stays with its line, unlike in SplitLines, so a missing final newline counts
      // as a difference.
      size_t end = nl == std::string::npos ? s.size() : nl + 1;
      lines.push_back(s.substr(start, end - start));
      start = end;
    }
    return lines;
  };
  const auto e = split(expected), g = split(got);
  // Runs to the longer of the two, so when one text is the beginning of the other, the first extra
  // line is reported against the end of the output.
  for (size_t i = 0; i < std::max(e.size(), g.size()); ++i) {
    if (i < e.size() && i < g.size() && e[i] == g[i]) continue;
    std::string line = "line " + std::to_string(i + 1) + ": expected ";
    line += i < e.size() ? Quoted(e[i]) : "the end of the output";
    line += ", got ";
    line += i < g.size() ? Quoted(g[i]) : "the end of the output";
    return line;
  }
  return "";
}

// On failure problem holds the reason without a line number, which ParseReplayExpect puts in
// front. Blank and '#' lines succeed with the kind Keep and their raw text, so that an update can
// write them back.
std::optional<ExpectLine> ParseExpectLine(const std::string& raw, std::string& problem) {
  ExpectLine line;
  line.text = raw;
  const std::string s = Trim(raw);
  if (s.empty() || s[0] == '#') return line;
  if (StartsWith(s, "exit ")) {
    auto kv = SplitAtEquals(s);
    int code = 0;
    // The number is parsed just to validate it. The text itself is kept and compared, so "007"
    // would not match an exit code of 7.
    if (!kv || kv->first != "exit" ||
        !(kv->second == "none" || kv->second == "?" || ParseInt(kv->second, code))) {
      problem = "exit wants \"= N\" or \"= none\"";
      return std::nullopt;
    }
    line.kind = ExpectKind::Exit;
    line.subject = "exit";
    line.expected = kv->second;
    return line;
  }
  if (StartsWith(s, "state ")) {
    auto kv = SplitAtEquals(s.substr(6));
    if (!kv || kv->first.empty()) {
      problem = "state wants \"PATH = VALUE\"";
      return std::nullopt;
    }
    // "?" is not JSON, so it has to be let through first. Any other value is proved to parse here,
    // and CheckState relies on that.
    if (kv->second != "?" && !json::accept(kv->second)) {
      problem = "the value of " + kv->first + " is not JSON";
      return std::nullopt;
    }
    line.kind = ExpectKind::State;
    line.path = kv->first;
    line.subject = "state " + kv->first;
    line.expected = kv->second;
    return line;
  }
  if (StartsWith(s, "pixel ")) {
    auto kv = SplitAtEquals(s.substr(6));
    std::istringstream at(kv ? kv->first : "");
    if (!kv || !(at >> line.x >> line.y) || !OnScreen(line.x, line.y)) {
      problem = "pixel wants \"X Y = COLOUR\" on the screen";
      return std::nullopt;
    }
    line.kind = ExpectKind::Pixel;
    line.subject = "pixel " + std::to_string(line.x) + " " + std::to_string(line.y);
    line.expected = kv->second;
    return line;
  }
  if (StartsWith(s, "printer contains ")) {
    const std::string value = Trim(s.substr(17));
    // The decoded text is what gets searched for, so a "\r\n" escape in the expect file stands for
    // the real bytes. The subject keeps the quoted form for the message.
    if (!json::accept(value) || !json::parse(value).is_string()) {
      problem = "printer contains wants a quoted text";
      return std::nullopt;
    }
    line.kind = ExpectKind::PrinterContains;
    line.subject = "printer contains " + value;
    line.expected = json::parse(value).get<std::string>();
    return line;
  }
  if (StartsWith(s, "printer matches ")) {
    line.kind = ExpectKind::PrinterMatches;
    line.path = Trim(s.substr(16));
    line.subject = "printer matches " + line.path;
    // The name goes to the goldenFile callback and becomes a key of the update's goldenFiles, so
    // it must be a plain name without a directory.
    if (line.path.empty() || line.path.find('/') != std::string::npos) {
      problem = "printer matches wants a file name beside the expect file";
      return std::nullopt;
    }
    return line;
  }
  if (StartsWith(s, "sound contains ")) {
    std::istringstream in(s.substr(15));
    if (!(in >> line.hz >> line.ms)) {
      problem = "sound contains wants \"HZ MS\"";
      return std::nullopt;
    }
    line.kind = ExpectKind::Sound;
    line.subject = "sound contains " + std::to_string(line.hz) + " " + std::to_string(line.ms);
    return line;
  }
  problem = "cannot read \"" + s + "\"";
  return std::nullopt;
}

// "SUBJECT: expected E, got G", or the placeholder's note.
std::string ValueDiffers(const ExpectLine& line, const std::string& got) {
  if (line.expected == "?") return line.subject + ": no expected value yet (got " + got + ")";
  return line.subject + ": expected " + line.expected + ", got " + got;
}

std::string CheckState(const ExpectLine& line, const ReplayOutcome& outcome) {
  const json* got = FindPath(outcome.state, line.path);
  if (!got) return line.subject + ": not in the state dump";
  // The placeholder test must come first, since parsing "?" would throw.
  if (line.expected != "?" && SameValue(json::parse(line.expected), *got)) return "";
  return ValueDiffers(line, got->dump());
}

// What is wrong with one expectation, or nothing.
std::string CheckLine(const ExpectLine& line, const ReplayOutcome& outcome,
                      const std::function<std::string(const std::string&)>& goldenFile) {
  switch (line.kind) {
    case ExpectKind::Keep: return "";
    case ExpectKind::Exit:
      // ExitValue gives a number or "none", so a "?" cannot equal it and ends in ValueDiffers,
      // which words it as a missing value. Pixels work the same way.
      return ExitValue(outcome) == line.expected ? "" : ValueDiffers(line, ExitValue(outcome));
    case ExpectKind::State: return CheckState(line, outcome);
    case ExpectKind::Pixel: {
      const std::string got = PixelValue(line, outcome);
      return got == line.expected ? "" : ValueDiffers(line, got);
    }
    case ExpectKind::PrinterContains:
      if (outcome.printer.find(line.expected) != std::string::npos) return "";
      return line.subject + ": not printed";
    case ExpectKind::PrinterMatches: {
      const std::string golden = goldenFile(line.path);
      if (golden == outcome.printer) return "";
      return line.subject + ": " + FirstPrinterDifference(golden, outcome.printer);
    }
    case ExpectKind::Sound:
      if (SoundHasTone(outcome.soundLog, line.hz, line.ms)) return "";
      return line.subject + ": no such tone in the sound log";
  }
  return "";
}

}  // namespace

std::optional<ReplayScript> ParseReplayScript(const std::string& text, std::string& problem) {
  ReplayScript script;
  bool seeded = false;
  std::string part;
  int number = 0;
  for (const std::string& raw : SplitLines(text)) {
    ++number;
    const std::string s = Trim(raw);
    if (StartsWith(s, "# run:")) {
      std::istringstream in(s.substr(6));
      std::string option;
      while (in >> option) {
        long long seed = 0;
        // Read as a signed number so that a minus sign can be refused; an unsigned read would wrap
        // -1 to a huge seed.
        if (option != "--seed" || !(in >> seed) || seed < 0) {
          problem = "line " + std::to_string(number) + ": the run line knows only --seed N";
          return std::nullopt;
        }
        script.seed = uint64_t(seed);
        seeded = true;
      }
      continue;
    }
    if (s == "# restart") {
      script.parts.push_back(part);
      part.clear();
      continue;
    }
    // The run and restart lines are left out of the parts; other lines, comments among them, go in
    // untrimmed.
    part += raw + "\n";
  }
  // The text after the last restart is a part even when empty, so N restarts give N + 1 parts and
  // there is at least one.
  script.parts.push_back(part);
  if (!seeded) {
    problem = "no \"# run: --seed N\" line";
    return std::nullopt;
  }
  return script;
}

std::optional<ReplayExpect> ParseReplayExpect(const std::string& text, std::string& problem) {
  ReplayExpect expect;
  int number = 0;
  for (const std::string& raw : SplitLines(text)) {
    ++number;
    auto line = ParseExpectLine(raw, problem);
    if (!line) {
      problem = "line " + std::to_string(number) + ": " + problem;
      return std::nullopt;
    }
    // Each line of the file gives one entry, which keeps the order and lets an update rebuild the
    // whole file.
    expect.lines.push_back(*line);
  }
  return expect;
}

std::vector<std::string> CompareOutcome(
    const ReplayExpect& expect, const ReplayOutcome& outcome,
    const std::function<std::string(const std::string&)>& goldenFile) {
  std::vector<std::string> out;
  for (const ExpectLine& line : expect.lines)
    if (std::string difference = CheckLine(line, outcome, goldenFile); !difference.empty())
      out.push_back(std::move(difference));
  return out;
}

ReplayUpdate UpdateExpectations(const ReplayExpect& expect, const ReplayOutcome& outcome) {
  ReplayUpdate update;
  for (const ExpectLine& line : expect.lines) {
    // Starts from the line as written. Kinds without a case below, and state paths the dump lacks,
    // keep it, so a wrong path still fails in the next comparison.
    std::string text = line.text;
    switch (line.kind) {
      case ExpectKind::Exit: text = "exit = " + ExitValue(outcome); break;
      case ExpectKind::State:
        if (const json* got = FindPath(outcome.state, line.path))
          text = "state " + line.path + " = " + got->dump();
        break;
      // The written value picks the form: a colour is replaced by a colour, an index or "?" by an
      // index.
      case ExpectKind::Pixel: text = line.subject + " = " + PixelValue(line, outcome); break;
      case ExpectKind::PrinterMatches: update.goldenFiles[line.path] = outcome.printer; break;
      default: break;
    }
    update.expectText += text + "\n";
  }
  return update;
}

}  // namespace tw::testing
