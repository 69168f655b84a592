/*
 * Resolves kind names through a table built at compile time from the kinds list, sorted by name
 * and checked for duplicates and name length. A binary search finds a row, which then feeds the
 * builder, the input-kind query or the reference query. An alias row shares its target's builder
 * and canonical name but has no input kind.
 */
#include "factory.hpp"

#include <algorithm>
#include <array>
#include <functional>

#include "kind_builders.hpp"

namespace zk {
namespace {

constexpr auto kKinds = [] {
  std::array entries{
#define ZK_KIND(name, input) KindEntry{#name, #name, KindInput::input, &build_##name},
#define ZK_ALIAS(name, target) KindEntry{#name, #target, KindInput::None, &build_##target},
#include "kinds.def"
#undef ZK_KIND
#undef ZK_ALIAS
  };
  // The sort serves the binary search in find_kind and puts any repeated name next to its twin for
  // the check below.
  std::ranges::sort(entries, {}, &KindEntry::name);
  return entries;
}();

static_assert(std::ranges::adjacent_find(kKinds, std::ranges::equal_to{}, &KindEntry::name) == kKinds.end(),
              "a kind is registered twice");

// Every name is 2 to 26 bytes; anything else is unknown without a search.
constexpr std::size_t kShortestName = 2;
constexpr std::size_t kLongestName = 26;
static_assert(std::ranges::all_of(kKinds, [](const KindEntry& e) {
  return e.name.size() >= kShortestName && e.name.size() <= kLongestName;
}));

const KindEntry* find_kind(std::string_view name) {
  // Names outside the length range found in the table are refused without a search.
  if (name.size() < kShortestName || name.size() > kLongestName) return nullptr;
  const auto it = std::ranges::lower_bound(kKinds, name, {}, &KindEntry::name);
  // lower_bound gives the first row not less than the name, so an exact match is still checked.
  if (it == kKinds.end() || it->name != name) return nullptr;
  return &*it;
}

}  // namespace

FactoryResult build_indicator(std::string_view name, std::span<const double> params) {
  const KindEntry* entry = find_kind(name);
  if (entry == nullptr) return FactoryError::unknown_type(name);
  // The canonical name goes into Params, so an alias carries its target's name along with the
  // parameters.
  return entry->build(Params(entry->canonical, params));
}

std::optional<InputKind> indicator_input_kind(std::string_view name) {
  const KindEntry* entry = find_kind(name);
  if (entry == nullptr) return std::nullopt;
  switch (entry->input) {
    case KindInput::None: return std::nullopt;
    case KindInput::Candle:
    // Pair kinds read the candle as well, so they report the Candle stream.
    case KindInput::Reference: return InputKind::Candle;
    case KindInput::Trade: return InputKind::Trade;
    case KindInput::OrderBook: return InputKind::OrderBook;
    case KindInput::Tick: return InputKind::Tick;
    case KindInput::Derivatives: return InputKind::Derivatives;
    case KindInput::CrossSection: return InputKind::CrossSection;
  }
  // Reached only for a value outside the listed enumerators.
  return std::nullopt;
}

bool indicator_needs_reference(std::string_view name) {
  const KindEntry* entry = find_kind(name);
  return entry != nullptr && entry->input == KindInput::Reference;
}

std::span<const KindEntry> kind_table() { return kKinds; }

}  // namespace zk
