/*
 * Checks 128-bit arithmetic on values held as a high and a low 64-bit word. Products are compared
 * with constants first, then MultiplyPortable and Multiply are compared with each other on
 * generated operands. The remaining operations are checked mostly with values that cross the
 * boundary between the two words.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "numbers/Wide128.h"
#include "support/ExtendedOperands.h"

namespace {

constexpr std::uint64_t kAll = ~std::uint64_t{0};

// The high word of product comes first: 2^63 x 6 = 3 x 2^64 is written {3, 0}.
struct ProductCase {
  std::uint64_t a;
  std::uint64_t b;
  Wide128 product;
};

// Products whose partial sums carry through every column.
TEST(Wide128, ProductsByHandAreExact) {
  const ProductCase cases[] = {
      {0, kAll, {0, 0}},
      {kAll, kAll, {kAll - 1, 1}},
      {std::uint64_t{1} << 63, 6, {3, 0}},
      {0xFFFFFFFF, 0xFFFFFFFF, {0, 0xFFFFFFFE00000001}},
      {0x100000000, 0x100000000, {1, 0}},
      {0xFFFFFFFF00000001, 0xFFFFFFFF00000001, {0xFFFFFFFE00000002, 0xFFFFFFFE00000001}},
      {0xCCCCCCCCCCCCCCCD, 10, {8, 2}},
  };
  for (const ProductCase& c : cases) {
    EXPECT_EQ(MultiplyPortable(c.a, c.b), c.product) << c.a << " x " << c.b;
    EXPECT_EQ(Multiply(c.a, c.b), c.product) << c.a << " x " << c.b;
  }
}

// Where the compiler has a 128-bit integer, Multiply uses it: both give the same bits.
TEST(Wide128, TheProductByHandAgreesWithTheNativeOne) {
  ExtendedOperands source(3);
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t a = source.Next();
    const std::uint64_t b = source.Next();
    // The count has to stay below 64: shifting a 64-bit value by its full width is undefined. The
    // failure message shows a as it was before this shift.
    const int shift = static_cast<int>(source.Below(64));
    ASSERT_EQ(MultiplyPortable(a >> shift, b), Multiply(a >> shift, b)) << a << " x " << b;
  }
}

TEST(Wide128, ShiftsKeepTrackOfTheBitsShiftedOut) {
  struct Case {
    Wide128 value;
    int count;
    Wide128 shifted;
    // True when a one bit was shifted out: 5 >> 1 loses a one, 4 >> 2 loses only zeros.
    bool sticky;
  };
  const Case cases[] = {
      {{0, 5}, 1, {0, 2}, true},         {{0, 4}, 2, {0, 1}, false},
      {{1, 0}, 64, {0, 1}, false},       {{3, 1}, 64, {0, 3}, true},
      {{0x10, 0}, 68, {0, 1}, false},    {{0x11, 0}, 68, {0, 1}, true},
      {{kAll, kAll}, 127, {0, 1}, true}, {{0, 1}, 128, {0, 0}, true},
      {{0, 0}, 5000, {0, 0}, false},     {{7, 9}, 0, {7, 9}, false},
  };
  for (const Case& c : cases) {
    bool sticky = false;
    EXPECT_EQ(ShiftRightSticky(c.value, c.count, sticky), c.shifted) << c.count;
    EXPECT_EQ(sticky, c.sticky) << c.count;
  }
  EXPECT_EQ(ShiftLeft({0, 3}, 64), (Wide128{3, 0}));
  EXPECT_EQ(ShiftLeft({1, kAll}, 1), (Wide128{3, kAll - 1}));
  EXPECT_EQ(ShiftLeft({0, 1}, 127), (Wide128{std::uint64_t{1} << 63, 0}));
  EXPECT_EQ(CountLeadingZeros({0, 1}), 127);
  EXPECT_EQ(CountLeadingZeros({1, 0}), 63);
  // Zero has no leading one, so all 128 bits count.
  EXPECT_EQ(CountLeadingZeros({}), 128);
  // The carry out of the low word has to reach the high word, and below, the borrow has to come
  // back from it.
  EXPECT_EQ(Add({0, kAll}, {0, 1}), (Wide128{1, 0}));
  EXPECT_EQ(Subtract({1, 0}, {0, 1}), (Wide128{0, kAll}));
}

}  // namespace
