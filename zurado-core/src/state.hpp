#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bar_context.hpp"
#include "factory.hpp"
#include "engine_error.hpp"
#include "indicator.hpp"
#include "result.hpp"
#include "spec.hpp"

namespace zk {

// One symbol's features: an indicator instance per distinct base label, the
// latest value of each indicator and of its named outputs, the last candle,
// the step count and the warm-up that decides readiness.
//
// The latest values live in slots. Which slot each feature reads, and which
// slot an indicator's value goes to, is settled when the state is made; which
// output of an instance fills a slot is settled at the instance's first value.
// So a step builds no strings and looks nothing up. Keys and slots agree
// because a label names its kind, parameters and field unambiguously: a kind
// name never holds "(" (the factory knows no such name), so "{base}.{output}"
// can only be written by the instance with that base label.
class SymbolState {
 public:
  using Builder = FactoryResult (*)(std::string_view name, std::span<const double> params);

  // Fails with UnknownIndicator when the factory refuses a feature. `build`
  // is the factory; tests hand in kinds of their own.
  static Result<SymbolState, ZuradoError> create(const std::vector<Feature>& features,
                                                 Builder build = &build_indicator);

  // Applies one step; never fails.
  void update(const BarContext& ctx);

  // The vector in feature order once the symbol is ready: at least one step,
  // at least `warmup` steps, every feature's value present and finite.
  std::optional<std::vector<double>> vector() const;

  std::size_t steps() const { return steps_; }
  std::size_t warmup() const { return warmup_; }
  const std::optional<Candle>& last_candle() const { return last_candle_; }

 private:
  struct Slot {
    double value = 0.0;
    bool present = false;
  };
  // An output that some feature reads: the field name, its slot, and its
  // position in the instance's output list (npos when the list has none).
  struct OutputRead {
    std::string name;
    std::size_t slot;
    std::size_t index;
  };
  struct Instance {
    std::string label;  // the base label
    IndicatorPtr indicator;
    std::size_t value_slot;
    std::vector<OutputRead> reads;
    // The output list the positions were found in; a kind's names are fixed,
    // so they are found again only if the list itself changes.
    const std::string_view* names = nullptr;
    std::size_t names_size = 0;
  };
  struct FeatureRead {
    bool price;
    PriceField field;
    std::size_t slot;
  };

  std::optional<Candle> last_candle_;
  std::vector<Instance> instances_;
  std::vector<Slot> slots_;
  std::vector<FeatureRead> features_;
  std::size_t warmup_ = 0;
  std::size_t steps_ = 0;
};

}  // namespace zk
