// Part of Tarnwick, under the MIT licence (see LICENSE).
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

void ShowPrinterNotReady(Game& g) {
  ShowMessage(g,
              {"The Printer is not ready.....", "Be sure printer has paper loaded and",
               "is \"on line\"....press any key"},
              WaitMode::Key);
  // The key that closed the message is not a command.
  g.state.screen.lastKey = 0;
}

bool PrinterTest(Game& g) {
  if (PrinterReady(g)) return true;
  ShowPrinterNotReady(g);
  return false;
}

bool PrintReport(Game& g, const std::vector<std::string>& lines, ReportStop stopped) {
  Printer& printer = g.platform.printer;
  Status written = Done();
  for (const std::string& line : lines) {
    written = printer.writeLine(line);
    if (!written || (stopped && stopped(g))) break;
  }
  if (written) written = printer.writeLine(kFormFeed);
  // The job is ended also after a failed write, so the next report starts
  // afresh; its own failure (a full disk seen only at the close) counts too.
  Status ended = printer.endJob();
  if (written) written = ended;
  // A printer that fails part way is told like one that was never ready,
  // and the rest of the report is dropped.
  if (!written) ShowPrinterNotReady(g);
  return written.ok();
}

void OfferPrintout(Game& g, const std::vector<std::string>& report, WhenNotReady notReady) {
  for (;;) {
    // An extended key is read whole, so its second byte is never taken
    // for a P of its own.
    bool extended = false;
    const uint8_t key = ReadKey(g, &extended);
    if (!IsPrintKey(key, extended)) return;
    // A report that failed part way leaves the screen as a printer that
    // was not ready does, so P can be pressed again.
    if (PrinterTest(g) && PrintReport(g, report)) return;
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

void PrintIfReady(Game& g, const std::vector<std::string>& report) {
  if (PrinterTest(g)) PrintReport(g, report);
}

}  // namespace tw
