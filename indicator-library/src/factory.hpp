#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "params.hpp"

namespace zk {

// The stream a kind consumes at each step.
enum class InputKind : std::uint8_t { Candle, Trade, OrderBook, Tick, Derivatives, CrossSection };

// A kind-table row's input column. `Reference` marks the pair kinds: they read
// the candle and the reference value, and classify as Candle. `None` is the
// column of the aliases, which have no input kind of their own.
enum class KindInput : std::uint8_t {
  None, Candle, Reference, Trade, OrderBook, Tick, Derivatives, CrossSection
};

using BuildFn = FactoryResult (*)(const Params&);

struct KindEntry {
  std::string_view name;       // as the factory matches it
  std::string_view canonical;  // the kind it builds; differs from name only for aliases
  KindInput input;
  BuildFn build;
};

// Builds a kind by its exact, case-sensitive name from its parameter list.
FactoryResult build_indicator(std::string_view name, std::span<const double> params);

// The input stream of a canonical kind; none for the aliases and unknown names.
std::optional<InputKind> indicator_input_kind(std::string_view name);

// Whether a canonical kind is a pair kind, reading the reference value.
bool indicator_needs_reference(std::string_view name);

// Every row of the kind table, sorted by name (aliases included).
std::span<const KindEntry> kind_table();

}  // namespace zk
