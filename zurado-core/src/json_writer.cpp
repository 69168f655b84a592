/*
 * Turns values into compact JSON text: append_double and append_string format one number or
 * string, and Writer builds a whole document in out_ from chained calls. Each value call first
 * runs separate(), which reads first_ (one flag per open container) and after_key_ to decide
 * whether a comma goes before the value.
 */
#include "json_writer.hpp"

#include <charconv>
#include <cmath>

#include "text.hpp"

namespace zk::json {

void append_double(std::string& out, double x) {
  if (!std::isfinite(x)) {
    out += "null";
    return;
  }
  // Zero keeps its sign, so negative zero is written as -0.0.
  if (x == 0.0) {
    out += std::signbit(x) ? "-0.0" : "0.0";
    return;
  }
  const ShortestDigits d = shortest_digits(x);
  if (d.negative) out += '-';
  const std::string_view digits = d.view();
  const int n = d.count;
  const int e = d.exponent;
  if (e >= -5 && e <= 15) {
    // Integral layout: digits 12 with exponent 3 give 12, then two zeros, then .0, so 1200.0.
    if (n - 1 <= e) {
      out += digits;
      out.append(static_cast<std::size_t>(e - n + 1), '0');
      out += ".0";
    } else if (e < 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-e - 1), '0');
      out += digits;
    } else {
      out += digits.substr(0, static_cast<std::size_t>(e + 1));
      out += '.';
      out += digits.substr(static_cast<std::size_t>(e + 1));
    }
    return;
  }
  // Digits 125 with exponent 20 give 1.25e+20; a single digit gets no decimal point.
  out += digits.front();
  if (n >= 2) {
    out += '.';
    out += digits.substr(1);
  }
  out += e < 0 ? "e-" : "e+";
  char buf[8];
  const auto res = std::to_chars(buf, buf + sizeof buf, e < 0 ? -e : e);
  out.append(buf, res.ptr);
}

void append_string(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  std::size_t run = 0;  // start of the bytes not yet copied
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // Kept bytes, including 0x7F and every byte from 0x80 up, stay in the pending run and are
    // copied in one append.
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(s.substr(run, i - run));
    run = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
  }
  out.append(s.substr(run));
  out += '"';
}

void Writer::separate() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  // At the top level, outside every container, no comma is ever placed.
  if (first_.empty()) return;
  if (!first_.back()) out_ += ',';
  first_.back() = false;
}

Writer& Writer::open(char c) {
  separate();
  out_ += c;
  first_.push_back(true);
  return *this;
}

Writer& Writer::close(char c) {
  out_ += c;
  first_.pop_back();
  return *this;
}

Writer& Writer::key(std::string_view name) {
  separate();
  append_string(out_, name);
  out_ += ':';
  after_key_ = true;
  return *this;
}

Writer& Writer::string(std::string_view s) {
  separate();
  append_string(out_, s);
  return *this;
}

Writer& Writer::number(double x) {
  separate();
  append_double(out_, x);
  return *this;
}

Writer& Writer::unsigned_integer(std::uint64_t n) {
  separate();
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, n);
  out_.append(buf, res.ptr);
  return *this;
}

Writer& Writer::boolean(bool b) {
  separate();
  out_ += b ? "true" : "false";
  return *this;
}

Writer& Writer::null() {
  separate();
  out_ += "null";
  return *this;
}

}  // namespace zk::json
