#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace zk {

// Fills each "{}" of a message template, left to right, with the next argument.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args);

// The shortest decimal digits that read back to x, as d1.d2d3... x 10^exponent.
// x must be finite; zero gives the digit "0" and exponent 0.
struct ShortestDigits {
  bool negative = false;
  char digits[24] = {};
  int count = 0;
  int exponent = 0;

  std::string_view view() const { return {digits, static_cast<std::size_t>(count)}; }
};
ShortestDigits shortest_digits(double x);

// The shortest decimal that reads back to x, never in exponent form:
// 14.0 -> "14", 1e-7 -> "0.0000001", -0.0 -> "-0", 1e21 -> "1" and 21 zeros.
// Non-finite values, which no message or label should ever carry, print as
// "NaN", "inf" and "-inf".
void append_plain_decimal(std::string& out, double x);
std::string plain_decimal(double x);

}  // namespace zk
