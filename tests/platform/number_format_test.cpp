// Part of Tarnwick, under the MIT licence (see LICENSE).
// Numbers written and read alike on every build: the C library's way,
// which the browser build takes, gives what the standard library's gives.
#include "platform/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

namespace tw {
namespace {

// Runs two ways of formatting and two ways of parsing a number side by side and demands equal
// results. Neither result is checked against a fixed text or value, so the tests prove agreement.
// Picked edge cases come first, then 20000 random ones from a fixed seed, which makes a failure
// repeatable.
TEST(NumberFormat, PrintfWritesWhatTheStandardLibraryWrites) {
  const double values[] = {
      0.0,  -0.0,  0.125, 2.675, 1.005, 6.0, 20.0, 99.995, -3.14159, 1e-7, 123456789.987654321,
      1e21, 5e-324};
  for (double v : values)
    for (int decimals : {0, 1, 2, 3, 30})
      EXPECT_EQ(FormatFixedWithPrintf(v, decimals), FormatFixed(v, decimals))
          << v << " " << decimals;
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = random();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    // Random bits can form an infinity, a NaN or a huge number. Those are replaced by a value
    // below 100000000 / 4096, about 24414, so that no round is wasted.
    if (!std::isfinite(v) || std::fabs(v) > 1e30)
      v = static_cast<double>(bits % 100000000) / 4096.0;
    const int decimals = static_cast<int>(random() % 4);
    ASSERT_EQ(FormatFixedWithPrintf(v, decimals), FormatFixed(v, decimals)) << v;
  }
}

// Includes texts that aren't whole decimals, such as "1,5" and "1e+": both parsers must give the
// same answer for these too.
TEST(NumberFormat, StrtodReadsWhatTheStandardLibraryReads) {
  const char* texts[] = {
      "6.0",
      "20",
      "-1.5",
      ".5",
      "-.5",
      "1.",
      "1e3",
      "1E-3",
      "2.5e+2",
      "0",
      "-0",
      "007.25",
      "",
      "-",
      ".",
      "+1",
      " 1",
      "1 ",
      "0x10",
      "1e",
      "1e+",
      "inf",
      "nan",
      "infinity",
      "1e999",
      "1,5",
      "1.2.3",
      "--1",
      "e5",
      "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955863"
      "27668781715404589535143824642343213268894641827684675467035375169860499105765512820762454900"
      "90389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177"
      "180919299881250404026184124858368",
      "0.1000000000000000055511151231257827021181583404541015625"};
  for (const char* t : texts) EXPECT_EQ(ParseWholeDecimalWithStrtod(t), ParseWholeDecimal(t)) << t;
  std::mt19937_64 random(11);
  for (int i = 0; i < 20000; ++i) {
    // The added 1 keeps the divisor from being zero. The text then gets 0 to 11 decimals.
    const double v = static_cast<double>(random() % 1000000000) / (1 + random() % 100000);
    const std::string t = FormatFixed(v, static_cast<int>(random() % 12));
    ASSERT_EQ(ParseWholeDecimalWithStrtod(t), ParseWholeDecimal(t)) << t;
  }
}

}  // namespace
}  // namespace tw
