// The four parameter readers: what each accepts, what it reads, and the exact
// texts of its failures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "params.hpp"

namespace zk {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Gives the full message text of the error for exact comparison.
std::string why(const FactoryError& e) { return e.text(); }

// Indices 4 and 9 lie past the four values, so they are missing, while 1 to 3 hold NaN, inf and
// -inf. Every reader reports these cases before its own range check, numbering parameters from 0.
TEST(Params, MissingAndNonFiniteComeFirstForEveryReader) {
  const std::vector<double> v = {1.0, kNaN, kInf, -kInf};
  const Params p("Ema", v);
  EXPECT_EQ(why(p.f64(4).error()), "invalid parameters for indicator Ema: missing parameter #4");
  EXPECT_EQ(why(p.usize(9).error()), "invalid parameters for indicator Ema: missing parameter #9");
  for (std::size_t i = 1; i <= 3; ++i) {
    const std::string want = "invalid parameters for indicator Ema: parameter #" + std::to_string(i) +
                             " must be finite";
    EXPECT_EQ(why(p.f64(i).error()), want);
    EXPECT_EQ(why(p.usize(i).error()), want);
    EXPECT_EQ(why(p.i32(i).error()), want);
    EXPECT_EQ(why(p.u32(i).error()), want);
  }
}

TEST(Params, F64KeepsTheValue) {
  // f64 passes -0, the smallest subnormal and negatives through unchanged.
  const std::vector<double> v = {-0.0, 5e-324, -2.5};
  const Params p("X", v);
  EXPECT_TRUE(std::signbit(*p.f64(0)));
  EXPECT_EQ(*p.f64(1), 5e-324);
  EXPECT_EQ(*p.f64(2), -2.5);
}

TEST(Params, Usize) {
  struct Row {
    double x;
    std::optional<std::size_t> read;
    const char* printed;
  };
  // Each row gives a value, then what usize must read from it, or, where it must fail, how the
  // message prints that value. The printed form is plain decimal, never exponent notation, as the
  // 3e-7 row shows, and values beyond the size_t range read as its maximum.
  const Row rows[] = {
      {14.0, 14, ""},
      {1.0000000000000002, 1, ""},
      {1e-20, 0, ""},
      {2.220446049250313e-16, 0, ""},
      {16777217.0, 16777217, ""},
      {1e300, std::numeric_limits<std::size_t>::max(), ""},
      {18446744073709551616.0, std::numeric_limits<std::size_t>::max(), ""},
      {14.5, std::nullopt, "14.5"},
      {0.0, std::nullopt, "0"},
      {-0.0, std::nullopt, "-0"},
      {-3.0, std::nullopt, "-3"},
      {3.0000000000000004, std::nullopt, "3.0000000000000004"},
      {0.9999999999999999, std::nullopt, "0.9999999999999999"},
      {3e-7, std::nullopt, "0.0000003"},
  };
  for (const Row& r : rows) {
    // Parameter 0 is a valid 7, so a failure must name #1, which checks the index in the text.
    const std::vector<double> v = {7.0, r.x};
    auto got = Params("Dx", v).usize(1);
    if (r.read) {
      ASSERT_TRUE(got.ok()) << r.x;
      EXPECT_EQ(*got, *r.read) << r.x;
    } else {
      ASSERT_FALSE(got.ok()) << r.x;
      EXPECT_EQ(why(got.error()), std::string("invalid parameters for indicator Dx: parameter #1 must be a "
                                              "positive integer, got ") + r.printed);
    }
  }
}

TEST(Params, I32) {
  // Both i32 bounds are read exactly, and -0 reads as 0.
  const std::vector<double> ok = {-2147483648.0, 2147483647.0, 1e-20, -1.0000000000000002, -0.0};
  const std::int32_t want[] = {std::numeric_limits<std::int32_t>::min(), 2147483647, 0, -1, 0};
  for (std::size_t i = 0; i < ok.size(); ++i) {
    auto got = Params("SessionVwap", ok).i32(i);
    ASSERT_TRUE(got.ok()) << ok[i];
    EXPECT_EQ(*got, want[i]);
  }
  // One past each bound and the halves fail, and each is printed in full.
  const std::vector<double> bad = {2147483648.0, -2147483649.0, -0.5, 1.5};
  const char* printed[] = {"2147483648", "-2147483649", "-0.5", "1.5"};
  for (std::size_t i = 0; i < bad.size(); ++i) {
    auto got = Params("SessionVwap", bad).i32(i);
    ASSERT_FALSE(got.ok()) << bad[i];
    EXPECT_EQ(why(got.error()), "invalid parameters for indicator SessionVwap: parameter #" + std::to_string(i) +
                                    " must be an i32, got " + printed[i]);
  }
}

TEST(Params, U32) {
  const std::vector<double> ok = {-0.0, 0.0, 4294967295.0, 7.0};
  const std::uint32_t want[] = {0, 0, 4294967295u, 7};
  for (std::size_t i = 0; i < ok.size(); ++i) {
    auto got = Params("Jma", ok).u32(i);
    ASSERT_TRUE(got.ok()) << ok[i];
    EXPECT_EQ(*got, want[i]);
  }
  const std::vector<double> bad = {4294967296.0, -1.0, 0.5, -1e-300};
  // -1e-300 is printed as a plain decimal with 299 zeros after the point, not in exponent form.
  const std::string printed[] = {"4294967296", "-1", "0.5", "-0." + std::string(299, '0') + "1"};
  for (std::size_t i = 0; i < bad.size(); ++i) {
    auto got = Params("Jma", bad).u32(i);
    ASSERT_FALSE(got.ok()) << bad[i];
    EXPECT_EQ(why(got.error()), "invalid parameters for indicator Jma: parameter #" + std::to_string(i) +
                                    " must be a u32, got " + printed[i]);
  }
}

// Parameters are read in order. With the single value 1e-20 the first read succeeds, as in the
// usize table, so the error is the missing #1; with 2.5 the first read fails, and that error is
// the one returned.
TEST(Params, ReadStopsAtTheFirstFailure) {
  const std::vector<double> v = {1e-20};
  auto r = Params("PivotReversal", v).read<Usize, Usize>();
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(why(r.error()), "invalid parameters for indicator PivotReversal: missing parameter #1");
  const std::vector<double> w = {2.5};
  auto s = Params("PivotReversal", w).read<Usize, Usize>();
  EXPECT_EQ(why(s.error()),
            "invalid parameters for indicator PivotReversal: parameter #0 must be a positive integer, got 2.5");
}

}  // namespace
}  // namespace zk
