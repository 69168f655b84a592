#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zk::json {

// A double as responses write it: null when not finite; 0.0 for zero; the
// shortest round-trip digits laid out plainly when the decimal exponent lies
// in [-5, 15] (an integral value ending in ".0"), else as d.ddde±X.
void append_double(std::string& out, double x);
// A string in double quotes with '"', '\', the named controls and the other
// code points below U+0020 escaped; every other byte unchanged.
void append_string(std::string& out, std::string_view s);

// Compact JSON, written front to back; separators are placed by the writer.
class Writer {
 public:
  Writer& begin_object() { return open('{'); }
  Writer& end_object() { return close('}'); }
  Writer& begin_array() { return open('['); }
  Writer& end_array() { return close(']'); }
  Writer& key(std::string_view name);
  Writer& string(std::string_view s);
  Writer& number(double x);
  Writer& unsigned_integer(std::uint64_t n);
  Writer& boolean(bool b);
  Writer& null();

  std::string take() { return std::move(out_); }

 private:
  Writer& open(char c);
  Writer& close(char c);
  void separate();

  std::string out_;
  std::vector<bool> first_;  // per open container: nothing written in it yet
  bool after_key_ = false;
};

}  // namespace zk::json
