#include "json_value.hpp"

#include <algorithm>

namespace zk::json {
namespace {

// Blocks grow from small (a short command needs one) to a cap that keeps the
// waste of a huge text low; an item larger than half a block gets a block of
// its own.
constexpr std::size_t kFirstBlock = 1024;
constexpr std::size_t kLargestBlock = std::size_t{4} << 20;

}  // namespace

double Value::number() const {
  switch (kind()) {
    case Kind::UInt: return static_cast<double>(as_uint());
    case Kind::Int: return static_cast<double>(as_int());
    default: return as_float();
  }
}

const Value* Value::find(std::string_view name) const {
  if (kind() != Kind::Object) return nullptr;
  for (const Member& m : as_object()) {
    if (m.name == name) return &m.value;
  }
  return nullptr;
}

std::optional<std::string_view> Value::string_member(std::string_view name) const {
  const Value* v = find(name);
  if (v == nullptr || v->kind() != Kind::String) return std::nullopt;
  return v->as_string();
}

void* Arena::allocate(std::size_t bytes) {
  const std::size_t size = (bytes + kAlign - 1) / kAlign * kAlign;
  if (size > left_) {
    const std::size_t block = std::max(block_size_, kFirstBlock);
    if (size > block / 2) {
      // Its own block; the current one stays in use.
      blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
      return blocks_.back().get();
    }
    blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(block));
    next_ = blocks_.back().get();
    left_ = block;
    block_size_ = std::min(block * 2, kLargestBlock);
  }
  std::byte* p = next_;
  next_ += size;
  left_ -= size;
  return p;
}

}  // namespace zk::json
