#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zk::json {

struct Member;

// One JSON value. Numbers keep the reader's three classes: a non-negative
// integer, a negative integer and everything else as a double ("-0", 2.0,
// 1e3 and integers beyond 64 bits are doubles).
class Value {
 public:
  enum class Kind : std::uint8_t { Null, Bool, UInt, Int, Float, String, Array, Object };
  using Array = std::vector<Value>;
  using Object = std::vector<Member>;

  Value() = default;
  explicit Value(bool b) : v_(b) {}
  explicit Value(std::uint64_t u) : v_(u) {}
  explicit Value(std::int64_t i) : v_(i) {}
  explicit Value(double f) : v_(f) {}
  explicit Value(std::string s) : v_(std::move(s)) {}
  explicit Value(Array a) : v_(std::move(a)) {}
  explicit Value(Object o) : v_(std::move(o)) {}

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool is_null() const { return kind() == Kind::Null; }
  bool is_number() const { return kind() == Kind::UInt || kind() == Kind::Int || kind() == Kind::Float; }

  bool as_bool() const { return std::get<bool>(v_); }
  std::uint64_t as_uint() const { return std::get<std::uint64_t>(v_); }
  std::int64_t as_int() const { return std::get<std::int64_t>(v_); }
  double as_float() const { return std::get<double>(v_); }
  // Any number as the nearest double.
  double number() const;
  const std::string& as_string() const { return std::get<std::string>(v_); }
  const Array& as_array() const { return std::get<Array>(v_); }
  const Object& as_object() const { return std::get<Object>(v_); }
  Array& as_array() { return std::get<Array>(v_); }
  Object& as_object() { return std::get<Object>(v_); }

  // A string member's value, or null when the member is absent or no string.
  const std::string* string_member(std::string_view name) const;
  // The member's value in an object, or null (also when this is no object).
  const Value* find(std::string_view name) const;

 private:
  std::variant<std::monostate, bool, std::uint64_t, std::int64_t, double, std::string, Array, Object> v_;
};

struct Member {
  std::string name;
  Value value;
};

}  // namespace zk::json
