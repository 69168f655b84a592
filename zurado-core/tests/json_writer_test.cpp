/*
 * Checks the JSON output side. `append_double` writes finite doubles with the shortest round-trip
 * digits and NaN or infinity as null. `round_to_grid` snaps values before such output,
 * `append_string` escapes text, and `Writer` chains calls while placing commas and colons itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "json_writer.hpp"
#include "queries.hpp"

namespace zk::json {
namespace {

// Writes one double alone, so the cases compare its text exactly.
std::string written(double x) {
  std::string out;
  append_double(out, x);
  return out;
}

TEST(JsonWriter, DoubleLayout) {
  struct Case {
    double x;
    const char* text;
  };
  // Integral values keep a ".0" suffix. Plain decimals run from 1e-5 up to just below 1e16.
  // Outside that range the exponent form is used, with a "+" only for positive exponents and no
  // zero padding, e.g. 1e-6 and 1e+16.
  const Case cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {14.0, "14.0"},
      {2.0, "2.0"},
      {-1.0, "-1.0"},
      {1e15, "1000000000000000.0"},
      {9007199254740992.0, "9007199254740992.0"},
      {9999999999999998.0, "9999999999999998.0"},
      {0.5, "0.5"},
      {0.00001, "0.00001"},
      {0.000015, "0.000015"},
      {123.456, "123.456"},
      {99.99000000000001, "99.99000000000001"},
      {999999999999999.9, "999999999999999.9"},
      {1e-6, "1e-6"},
      {1.5e-7, "1.5e-7"},
      {3.0000000000000004e-8, "3.0000000000000004e-8"},
      {1e16, "1e+16"},
      {1.5e16, "1.5e+16"},
      {-1.5e16, "-1.5e+16"},
      {1.2345678901234567e19, "1.2345678901234567e+19"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {5e-324, "5e-324"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(written(c.x), c.text) << c.text;
}

TEST(JsonWriter, GridRounding) {
  struct Case {
    double x;
    const char* text;
  };
  // Values snap to eight decimal places, e.g. 0.123456785 to 0.12345679, then print with their
  // shortest digits. The snapped double need not print as the short decimal: 1e15 comes back as
  // 999999999999999.9. Small negatives and -0.0 give positive zero, and 1e301 comes out null.
  const Case cases[] = {
      {5e-9, "1e-8"},
      {1.5e-8, "1e-8"},
      {2.5e-8, "3.0000000000000004e-8"},
      {3e-8, "3.0000000000000004e-8"},
      {0.123456785, "0.12345679"},
      {1.0 / 3.0, "0.33333333"},
      {123.456789012345, "123.45678901000001"},
      {99.99, "99.99000000000001"},
      {1e15, "999999999999999.9"},
      {100.0, "100.0"},
      {14.0, "14.0"},
      {1e-5, "0.00001"},
      {1e-6, "1e-6"},
      {1e16, "1e+16"},
      {-4e-9, "0.0"},
      {-0.0, "0.0"},
      {1e301, "null"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(written(round_to_grid(c.x)), c.text) << c.text;
}

TEST(JsonWriter, StringEscapes) {
  std::string out;
  append_string(out, std::string("q\"b\\t\tn\nr\rf\fb\b\x01\x1f/\x7f\xc3\xa9") + std::string(1, '\0'));
  EXPECT_EQ(out, "\"q\\\"b\\\\t\\tn\\nr\\rf\\fb\\b\\u0001\\u001f/\x7f\xc3\xa9\\u0000\"");
}

TEST(JsonWriter, CompactWithSeparators) {
  Writer w;
  // Each call returns the writer, so calls chain. `number(1.0)` follows the double layout and
  // writes "1.0", and `take` yields the compact text.
  w.begin_object().key("a").begin_array().number(1.0).null().boolean(true).end_array();
  w.key("b").begin_object().end_object().key("c").unsigned_integer(18446744073709551615ull);
  w.key("d").begin_array().end_array().key("e").string("x").end_object();
  EXPECT_EQ(w.take(), R"({"a":[1.0,null,true],"b":{},"c":18446744073709551615,"d":[],"e":"x"})");
}

}  // namespace
}  // namespace zk::json
