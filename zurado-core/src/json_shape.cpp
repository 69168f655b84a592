/*
 * Builds the messages for values of the wrong shape. Each value kind is turned into a short
 * description, and those descriptions go into the invalid type, value and length, missing or
 * duplicate field, and unknown variant failures. These failures are made without a position, so
 * `end` keeps `kNoPosition`. read_unit_variant maps a string, or a one-member object whose value
 * is null, to the index of that name in a list. Strings are decoded as UTF-8 so that control code
 * points are escaped instead of copied.
 */
#include "json_shape.hpp"

#include <algorithm>
#include <charconv>

#include "json_writer.hpp"
#include "text.hpp"

namespace zk::json {
namespace {

std::string integer_text(auto v) {
  // 24 bytes hold the longest 64-bit integer with its sign, so the conversion always fits; -42
  // gives "integer `-42`".
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return fill("integer `{}`", {std::string_view(buf, static_cast<std::size_t>(res.ptr - buf))});
}

// The code point of the UTF-8 sequence at s[i], with its length; a byte that
// starts no valid sequence stands for itself.
std::pair<std::uint32_t, std::size_t> decode_utf8(std::string_view s, std::size_t i) {
  // Callers pass i < s.size(), so the lead byte always exists, while each continuation byte is
  // checked against the end first.
  const auto b0 = static_cast<unsigned char>(s[i]);
  auto cont = [&](std::size_t k) {
    return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
  };
  auto bits = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F); };
  // Two-byte leads start at 0xC2, so the overlong leads 0xC0 and 0xC1 fall to the one-byte case.
  // For C3 A9: (0x03 << 6) | 0x29 = 0xE9, length 2.
  if (b0 >= 0xC2 && b0 < 0xE0 && cont(1)) return {((b0 & 0x1Fu) << 6) | bits(1), 2};
  if (b0 >= 0xE0 && b0 < 0xF0 && cont(1) && cont(2)) return {((b0 & 0x0Fu) << 12) | (bits(1) << 6) | bits(2), 3};
  if (b0 >= 0xF0 && b0 < 0xF5 && cont(1) && cont(2) && cont(3)) {
    return {((b0 & 0x07u) << 18) | (bits(1) << 12) | (bits(2) << 6) | bits(3), 4};
  }
  return {b0, 1};
}

}  // namespace

std::string describe_string(std::string_view s) {
  // Quoted as a literal: quotes and backslashes escaped, the common controls
  // by letter and the other unprintable code points as \u{hex}.
  std::string out = "string \"";
  for (std::size_t i = 0; i < s.size();) {
    const auto [cp, len] = decode_utf8(s, i);
    switch (cp) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case 0: out += "\\0"; break;
      default:
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
          char hex[8];
          const auto res = std::to_chars(hex, hex + sizeof hex, cp, 16);
          out += "\\u{";
          out.append(hex, res.ptr);
          out += '}';
        } else {
          // The original bytes are copied as they are, not re-encoded.
          out.append(s.substr(i, len));
        }
    }
    i += len;
  }
  out += '"';
  return out;
}

std::string describe_float(double x) {
  std::string out = "floating point `";
  append_double(out, x);
  out += '`';
  return out;
}

std::string describe(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Bool: return v.as_bool() ? "boolean `true`" : "boolean `false`";
    case Value::Kind::UInt: return integer_text(v.as_uint());
    case Value::Kind::Int: return integer_text(v.as_int());
    case Value::Kind::Float: return describe_float(v.as_float());
    case Value::Kind::String: return describe_string(v.as_string());
    case Value::Kind::Array: return std::string(kSequence);
    case Value::Kind::Object: return std::string(kMap);
  }
  // Reached only if the kind holds a value outside the eight listed.
  return {};
}

Error invalid_type(std::string_view found, std::string_view expected) {
  return {fill("invalid type: {}, expected {}", {found, expected})};
}

Error invalid_value(std::string_view found, std::string_view expected) {
  return {fill("invalid value: {}, expected {}", {found, expected})};
}

Error invalid_length(std::size_t length, std::string_view expected) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, length);
  return {fill("invalid length {}, expected {}", {std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)), expected})};
}

Error missing_field(std::string_view name) { return {fill("missing field `{}`", {name})}; }

Error duplicate_field(std::string_view name) { return {fill("duplicate field `{}`", {name})}; }

Error unknown_variant(std::string_view name, std::span<const std::string_view> accepted) {
  std::string list;
  // With two names the list is "`a` or `b`", with three "one of `a`, `b`, `c`", with one just
  // "`a`", and with none it is empty.
  if (accepted.size() > 2) list = "one of ";
  for (std::size_t i = 0; i < accepted.size(); ++i) {
    if (i > 0) list += accepted.size() == 2 ? " or " : ", ";
    list += '`';
    list += accepted[i];
    list += '`';
  }
  return {fill("unknown variant `{}`, expected {}", {name, list})};
}

Result<std::size_t, Error> read_unit_variant(const Value& v, std::span<const std::string_view> names,
                                             bool empty_map_is_unit) {
  auto index_of = [&](std::string_view name) -> Result<std::size_t, Error> {
    const auto it = std::ranges::find(names, name);
    if (it == names.end()) return unknown_variant(name, names);
    return static_cast<std::size_t>(it - names.begin());
  };
  switch (v.kind()) {
    case Value::Kind::String: return index_of(v.as_string());
    case Value::Kind::Object: {
      const auto& members = v.as_object();
      // The member count is checked before the name, so {"x":1,"y":2} fails on length even if
      // neither name is known.
      if (members.size() != 1) return invalid_value(kMap, "map with a single key");
      auto index = index_of(members.front().name);
      // An unknown name is reported ahead of a wrong unit value.
      if (!index) return index;
      const Value& unit = members.front().value;
      const bool empty_map = unit.kind() == Value::Kind::Object && unit.as_object().empty();
      // With the flag set, {"name":{}} counts as a unit, just as {"name":null} does.
      if (!unit.is_null() && !(empty_map_is_unit && empty_map)) return invalid_type(unit, "unit");
      return index;
    }
    default: return invalid_type(v, "string or map");
  }
}

}  // namespace zk::json
