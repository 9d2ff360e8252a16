#include "tournament/printing.h"

#include <cctype>

#include "ui/input.h"
#include "ui/messages.h"

namespace tw {

namespace {

constexpr char kFormFeed[] = "\f";

bool IsPrintKey(uint8_t key, bool extended) { return !extended && std::toupper(key) == 'P'; }

}  // namespace

// The platform's printer says whether its destination can be written; a
// printing command that cannot be found counts as off line, a file that
// cannot be written as an I/O error.
int PrinterStatus(Game& g) { return g.platform.printer.status(); }

bool PrinterReady(Game& g) { return PrinterStatus(g) == 0; }

bool PrinterTest(Game& g) {
  if (PrinterReady(g)) return true;
  ShowMessage(g,
              {"The Printer is not ready.....", "Be sure printer has paper loaded and",
               "is \"on line\"....press any key"},
              WaitMode::Key);
  // The key that closed the message is not a command.
  g.state.screen.lastKey = 0;
  return false;
}

void PrintReport(Game& g, const std::vector<std::string>& lines, ReportStop stopped) {
  Printer& printer = g.platform.printer;
  for (const std::string& line : lines) {
    printer.writeLine(line);
    if (stopped && stopped(g)) break;
  }
  printer.writeLine(kFormFeed);
  printer.endJob();
}

void OfferPrintout(Game& g, const std::vector<std::string>& report, WhenNotReady notReady) {
  for (;;) {
    // An extended key is read whole, so its second byte is never taken
    // for a P of its own.
    bool extended = false;
    const uint8_t key = ReadKey(g, &extended);
    if (!IsPrintKey(key, extended)) return;
    if (PrinterTest(g)) {
      PrintReport(g, report);
      return;
    }
    if (notReady == WhenNotReady::Close) return;
  }
}

std::string PadName(std::string_view name, size_t width) {
  std::string text(name);
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string RightAlign(std::string_view text, size_t width) {
  std::string out(text);
  if (out.size() < width) out.insert(0, width - out.size(), ' ');
  return out;
}

}  // namespace tw
