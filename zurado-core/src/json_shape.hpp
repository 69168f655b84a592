#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "json_reader.hpp"
#include "json_value.hpp"

namespace zk::json {

// The messages of a value of the wrong shape. They carry no position; a text
// reader gives them the position it has reached.

// How a message names the value found: "null", "boolean `true`", "integer `5`",
// "floating point `2.0`", "string \"x\"", "sequence" or "map".
std::string describe(const Value& v);
std::string describe_string(std::string_view s);
std::string describe_float(double x);
inline constexpr std::string_view kSequence = "sequence";
inline constexpr std::string_view kMap = "map";

Error invalid_type(std::string_view found, std::string_view expected);
Error invalid_value(std::string_view found, std::string_view expected);
Error invalid_length(std::size_t length, std::string_view expected);
Error missing_field(std::string_view name);
Error duplicate_field(std::string_view name);
// "unknown variant `{}`, expected ..." with the accepted names listed as
// "`a` or `b`", or "one of `a`, `b`, `c`".
Error unknown_variant(std::string_view name, std::span<const std::string_view> accepted);

inline Error invalid_type(const Value& found, std::string_view expected) {
  return invalid_type(describe(found), expected);
}

// A unit-only enumeration given as its name, or as a map holding its name as
// the one key. `empty_map_is_unit` admits {} besides null as that key's value.
// Answers the index of the name in `names`.
Result<std::size_t, Error> read_unit_variant(const Value& v, std::span<const std::string_view> names,
                                             bool empty_map_is_unit);

}  // namespace zk::json
