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
    // Sizes count the link, so that the first block fits the allocator's
    // cache of small ones.
    const std::size_t block = std::max(block_size_, kFirstBlock);
    const std::size_t usable = block - kAlign;
    if (size > usable / 2) return new_block(size);  // its own block; the current one stays in use
    next_ = new_block(usable);
    left_ = usable;
    block_size_ = std::min(block * 2, kLargestBlock);
  }
  std::byte* p = next_;
  next_ += size;
  left_ -= size;
  return p;
}

std::byte* Arena::new_block(std::size_t bytes) {
  auto* block = new std::byte[kAlign + bytes];
  std::memcpy(block, &last_, sizeof last_);
  last_ = block;
  return block + kAlign;
}

void Arena::release() noexcept {
  while (last_ != nullptr) {
    std::byte* previous = nullptr;
    std::memcpy(&previous, last_, sizeof previous);
    delete[] last_;
    last_ = previous;
  }
}

}  // namespace zk::json
