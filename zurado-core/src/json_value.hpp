#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace zk::json {

struct Member;

// One JSON value, 16 bytes. Numbers keep the reader's three classes: a
// non-negative integer, a negative integer and everything else as a double
// ("-0", 2.0, 1e3 and integers beyond 64 bits are doubles).
//
// A value only looks at its characters, items and members: they live in the
// text that was read (strings without escapes) or in the Arena of the
// reader or Document that made the value, which must outlive it.
class Value {
 public:
  enum class Kind : std::uint8_t { Null, Bool, UInt, Int, Float, String, Array, Object };

  Value() = default;
  explicit Value(bool b) : head_(pack(Kind::Bool, 0)), bits_(b ? 1 : 0) {}
  explicit Value(std::uint64_t u) : head_(pack(Kind::UInt, 0)), bits_(u) {}
  explicit Value(std::int64_t i) : head_(pack(Kind::Int, 0)), bits_(std::bit_cast<std::uint64_t>(i)) {}
  explicit Value(double f) : head_(pack(Kind::Float, 0)), bits_(std::bit_cast<std::uint64_t>(f)) {}
  static Value string(std::string_view s) { return Value(Kind::String, s.size(), s.data()); }
  static Value array(std::span<const Value> items) { return Value(Kind::Array, items.size(), items.data()); }
  static Value object(std::span<const Member> members);

  Kind kind() const { return static_cast<Kind>(head_ & 0xFF); }
  bool is_null() const { return kind() == Kind::Null; }
  bool is_number() const { return kind() == Kind::UInt || kind() == Kind::Int || kind() == Kind::Float; }

  // Each of these is asked only of a value of its kind.
  bool as_bool() const { return bits_ != 0; }
  std::uint64_t as_uint() const { return bits_; }
  std::int64_t as_int() const { return std::bit_cast<std::int64_t>(bits_); }
  double as_float() const { return std::bit_cast<double>(bits_); }
  // Any number as the nearest double.
  double number() const;
  std::string_view as_string() const { return {reinterpret_cast<const char*>(bits_), length()}; }
  std::span<const Value> as_array() const { return {reinterpret_cast<const Value*>(bits_), length()}; }
  std::span<const Member> as_object() const;

  // A string member's value, or nothing when the member is absent or no
  // string.
  std::optional<std::string_view> string_member(std::string_view name) const;
  // The member's value in an object, or null (also when this is no object).
  const Value* find(std::string_view name) const;

 private:
  Value(Kind kind, std::size_t length, const void* p)
      : head_(pack(kind, length)), bits_(reinterpret_cast<std::uintptr_t>(p)) {}
  static std::uint64_t pack(Kind kind, std::size_t length) {
    return static_cast<std::uint64_t>(kind) | (static_cast<std::uint64_t>(length) << 8);
  }
  std::size_t length() const { return static_cast<std::size_t>(head_ >> 8); }

  std::uint64_t head_ = 0;  // the kind in the low byte, a length above it
  std::uint64_t bits_ = 0;  // the number's bits or the address of the content
};

struct Member {
  std::string_view name;
  Value value;
};

static_assert(std::is_trivially_copyable_v<Value> && std::is_trivially_copyable_v<Member>);

inline Value Value::object(std::span<const Member> members) {
  return Value(Kind::Object, members.size(), members.data());
}
inline std::span<const Member> Value::as_object() const {
  return {reinterpret_cast<const Member*>(bits_), length()};
}

// Storage for a tree of values: blocks handed out front to back and released
// together. Moving an arena keeps every address it handed out.
class Arena {
 public:
  Arena() = default;
  Arena(Arena&& other) noexcept
      : last_(std::exchange(other.last_, nullptr)),
        next_(std::exchange(other.next_, nullptr)),
        left_(std::exchange(other.left_, 0)),
        block_size_(std::exchange(other.block_size_, 0)) {}
  Arena& operator=(Arena&& other) noexcept {
    if (this != &other) {
      release();
      last_ = std::exchange(other.last_, nullptr);
      next_ = std::exchange(other.next_, nullptr);
      left_ = std::exchange(other.left_, 0);
      block_size_ = std::exchange(other.block_size_, 0);
    }
    return *this;
  }
  ~Arena() { release(); }

  // A copy of trivially copyable items (or characters) that lives as long as
  // the arena.
  template <class T>
  std::span<const T> copy(std::span<const T> items) {
    static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= kAlign);
    if (items.empty()) return {};
    void* p = allocate(items.size_bytes());
    std::memcpy(p, items.data(), items.size_bytes());
    return {static_cast<const T*>(p), items.size()};
  }
  std::string_view copy(std::string_view s) {
    const auto chars = copy(std::span<const char>(s.data(), s.size()));
    return {chars.data(), chars.size()};
  }

 private:
  static constexpr std::size_t kAlign = alignof(std::max_align_t);
  void* allocate(std::size_t bytes);
  // A new block of `bytes` usable bytes, linked to the others.
  std::byte* new_block(std::size_t bytes);
  void release() noexcept;

  // The blocks form a list, newest first: each begins with the address of
  // the one made before it, so that a short command's tree costs one
  // allocation.
  std::byte* last_ = nullptr;
  std::byte* next_ = nullptr;
  std::size_t left_ = 0;
  std::size_t block_size_ = 0;
};

// A parsed text: its root value together with the storage of everything the
// root holds. The strings that needed no unescaping stay in the text, which
// must outlive the document.
class Document : public Value {
 public:
  Document(Value root, Arena&& arena) : Value(root), arena_(std::move(arena)) {}

 private:
  Arena arena_;
};

}  // namespace zk::json
