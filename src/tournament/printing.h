// Part of Tarnwick, under the MIT licence (see LICENSE).
// The line printer as the result screens use it: the readiness test before a
// report, the report's lines with the form feed that ends every report, and
// the padding the printed layouts ask for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"

namespace tw {

// The printer's status class: 0 ready, 1 out of paper, 2 off line, 3 busy,
// 4 I/O error. Only ready and not ready are told apart.
int PrinterStatus(Game& g);
bool PrinterReady(Game& g);

// Before every report: true when the printer can take it; otherwise the
// not-ready message is shown (its answering key is dropped) and false.
bool PrinterTest(Game& g);
// The not-ready message alone, waiting for its key, which is dropped.
void ShowPrinterNotReady(Game& g);

// The lines of one report, then a form feed on a line of its own, so that
// each report leaves the paper at the top of a new page. A report the
// players may stop part way (the manual, with ESC) asks `stopped` after each
// line; a stopped report ends with its form feed all the same. A write the
// printer refuses part way ends the report there with the not-ready
// message; false then.
using ReportStop = bool (*)(Game&);
bool PrintReport(Game& g, const std::vector<std::string>& lines, ReportStop stopped = nullptr);

// The report printed when the printer passes its readiness test.
void PrintIfReady(Game& g, const std::vector<std::string>& report);

// A screen's offer to print what it shows, read from the keyboard: P (either
// case) tests the printer and prints when it is ready. Any other key ends
// the offer at once. When the printer is not ready, a screen that retries
// waits for the next key; one that does not ends the offer.
enum class WhenNotReady { WaitForAnotherKey, Close };
void OfferPrintout(Game& g, const std::vector<std::string>& report, WhenNotReady notReady);

// A name padded with spaces on the right to width characters.
std::string PadName(std::string_view name, size_t width);
// A field right-aligned in width characters; a longer text is kept whole.
std::string RightAlign(std::string_view text, size_t width);

}  // namespace tw
