/*
 * Builds message text: fill substitutes arguments into "{}" slots, and plain_decimal prints a
 * double without exponent notation. To do that, it takes the shortest round-trip digits from
 * to_chars and places the decimal point itself.
 */
#include "text.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace zk {

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::size_t extra = 0;
  for (std::string_view a : args) extra += a.size();
  std::string out;
  out.reserve(pattern.size() + extra);
  auto next = args.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // A "{}" left over once the arguments run out is copied as is, and surplus arguments are
    // dropped; fill("missing parameter #{}", {"2"}) gives "missing parameter #2".
    if (pattern[i] == '{' && i + 1 < pattern.size() && pattern[i + 1] == '}' && next != args.end()) {
      out.append(*next++);
      ++i;
    } else {
      out.push_back(pattern[i]);
    }
  }
  return out;
}

ShortestDigits shortest_digits(double x) {
  // to_chars in scientific form gives the shortest round-trip digits; only its
  // layout ("1.4e+01") is re-read here.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
  ShortestDigits d;
  const char* p = buf;
  if (p < res.ptr && *p == '-') {
    d.negative = true;
    ++p;
  }
  for (; p < res.ptr && *p != 'e'; ++p) {
    // The point is skipped, so count holds only significant digits; 1.25 gives "125" with count 3.
    if (*p != '.') d.digits[d.count++] = *p;
  }
  if (p < res.ptr) {
    ++p;  // 'e'
    int sign = 1;
    if (*p == '+' || *p == '-') {
      sign = *p == '-' ? -1 : 1;
      ++p;
    }
    int e = 0;
    // The exponent digits are read as unsigned and the sign is applied after, so "e-07" gives -7.
    for (; p < res.ptr; ++p) e = e * 10 + (*p - '0');
    d.exponent = sign * e;
  }
  return d;
}

void append_plain_decimal(std::string& out, double x) {
  if (std::isnan(x)) {
    out.append("NaN");
    return;
  }
  if (std::isinf(x)) {
    out.append(x < 0 ? "-inf" : "inf");
    return;
  }
  const ShortestDigits d = shortest_digits(x);
  if (d.negative) out.push_back('-');
  const std::string_view digits = d.view();
  const int n = d.count;
  const int e = d.exponent;
  // Here all digits sit left of the point: 1250 has digits "125" and exponent 3, giving "125" then
  // one zero.
  if (e >= n - 1) {
    out.append(digits);
    out.append(static_cast<std::size_t>(e - (n - 1)), '0');
  } else if (e >= 0) {
    out.append(digits.substr(0, static_cast<std::size_t>(e + 1)));
    out.push_back('.');
    out.append(digits.substr(static_cast<std::size_t>(e + 1)));
  } else {
    out.append("0.");
    out.append(static_cast<std::size_t>(-e - 1), '0');
    out.append(digits);
  }
}

std::string plain_decimal(double x) {
  std::string out;
  append_plain_decimal(out, x);
  return out;
}

}  // namespace zk
