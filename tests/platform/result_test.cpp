// Part of Tarnwick, under the MIT licence (see LICENSE).
// A result holds its value or its reason, never both, and a reason may be
// words or a code of the caller's own.
#include "platform/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tw {
namespace {

Result<std::string> Named(bool found) {
  if (!found) return Fail("was not found");
  return std::string("LAKE1.MAP");
}

TEST(Result, HoldsItsValueOrItsReason) {
  const Result<std::string> found = Named(true);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, "LAKE1.MAP");
  EXPECT_EQ(found->size(), 9u);
  EXPECT_EQ(found.valueOr("none"), "LAKE1.MAP");
  EXPECT_EQ(found.reasonOr(""), "");

  const Result<std::string> missing = Named(false);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.reason(), "was not found");
  EXPECT_EQ(missing.valueOr("none"), "none");
  EXPECT_EQ(missing.reasonOr(""), "was not found");
}

enum class Why { Missing, TooLarge };

TEST(Result, TakesACodeAsItsReasonAndMovesItsValueOut) {
  Result<std::unique_ptr<int>, Why> held = std::make_unique<int>(7);
  ASSERT_TRUE(held.ok());
  std::unique_ptr<int> taken = std::move(held).value();
  EXPECT_EQ(*taken, 7);

  const Result<std::unique_ptr<int>, Why> refused = Fail(Why::TooLarge);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.reason(), Why::TooLarge);
}

TEST(Result, StatusIsDoneOrAReason) {
  const Status done = Done();
  EXPECT_TRUE(done);
  const Status refused = Fail(std::string("the disk is full"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.reason(), "the disk is full");
}

}  // namespace
}  // namespace tw
