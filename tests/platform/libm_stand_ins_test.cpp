/*
 * Compares replacements for fmod and the rounding-mode calls with the C library's own answers, on
 * x86-64 only; elsewhere the file holds no tests. Results are compared by bits, and modes set
 * through a replacement are read back through the library as well.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__x86_64__)

// Declared by hand with C linkage, so the symbol names match exactly; the linker does not check
// that the types do.
extern "C" double __wrap_fmod(double x, double y);
extern "C" int __wrap_fegetround();
extern "C" int __wrap_fesetround(int round);

namespace {

// The stand-ins must answer as the C library does, bit for bit.
TEST(LibmStandIns, FmodAgreesWithTheLibraryOnEveryPair) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  // The 18 values make 324 ordered pairs, with both zeros, subnormals and the widest gaps between
  // exponents, such as 1e308 by 4.9e-324.
  const double values[] = {0.0,      -0.0,          1.0,  -1.0,      5.5,        -5.5,
                           3.0,      0.1,           1e22, 1e308,     -1e308,     1e-308,
                           4.9e-324, 123456789.125, 7.0,  kInfinity, -kInfinity, std::nan("")};
  for (double x : values) {
    for (double y : values) {
      double expected = std::fmod(x, y);
      double got = __wrap_fmod(x, y);
      // NaN has many bit patterns, so here only being NaN counts.
      if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(got)) << x << " mod " << y;
      } else {
        // Comparing bytes tells -0.0 from 0.0, which == does not: -5.5 mod 5.5 is -0.0.
        EXPECT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << x << " mod " << y << ": " << got;
      }
    }
  }
}

TEST(LibmStandIns, RoundingModeIsSetAndReadAsTheLibraryDoes) {
  // Nearest comes last, so the loop ends in the default mode.
  for (int mode : {FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO, FE_TONEAREST}) {
    ASSERT_EQ(__wrap_fesetround(mode), 0) << mode;
    EXPECT_EQ(__wrap_fegetround(), mode);
    EXPECT_EQ(std::fegetround(), mode);
  }
  // Both units round as set: the SSE one divides, the x87 one is what fegetround reads.
  volatile double one = 1.0;
  // volatile keeps the compiler from working out the quotient in advance, under its own rounding.
  volatile double three = 3.0;
  ASSERT_EQ(__wrap_fesetround(FE_UPWARD), 0);
  volatile double up = one / three;
  ASSERT_EQ(__wrap_fesetround(FE_DOWNWARD), 0);
  volatile double down = one / three;
  ASSERT_EQ(__wrap_fesetround(FE_TONEAREST), 0);
  EXPECT_GT(up, down);
  // A value that is no rounding mode is refused with 1 and leaves the mode as it was.
  EXPECT_EQ(__wrap_fesetround(0x123), 1);
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

}  // namespace

#endif
