/*
 * Turns a feature list into a fixed plan of value slots, then feeds each bar through it. create()
 * makes one indicator instance per distinct base label, gives it a value slot, and adds one slot
 * per distinct named output that some feature reads. update() runs every instance and writes its
 * value and named outputs into those slots, and vector() collects the slots and the last candle's
 * prices in feature order once the state is ready. A state must be made by create() before
 * update() and vector() are used.
 */
#include "state.hpp"

#include <algorithm>
#include <cmath>


namespace zk {

Result<SymbolState, ZuradoError> SymbolState::create(const std::vector<Feature>& features, Builder build) {
  SymbolState state;
  state.features_.reserve(features.size());
  for (const Feature& feature : features) {
    if (const auto* price = std::get_if<PriceFeature>(&feature)) {
      // Price features are read from the last candle, so their slot number is unused.
      state.features_.push_back({true, price->field, 0});
      continue;
    }
    const auto& indicator = std::get<IndicatorFeature>(feature);
    std::string label = base_label(indicator);
    // Features with equal base labels share one instance. For the test's averages(), Sma, Ema and
    // the two BollingerBands features give 3 instances, with value slots 0, 1 and 2 and slots 3
    // and 4 for "upper" and "lower".
    auto inst = std::ranges::find(state.instances_, label, &Instance::label);
    if (inst == state.instances_.end()) {
      auto built = build(indicator.name, indicator.params);
      if (!built) return ZuradoError::unknown_indicator(indicator.name, built.error().text());
      state.slots_.emplace_back();
      state.instances_.push_back(
          Instance{std::move(label), std::move(built).value(), state.slots_.size() - 1, {}, nullptr, 0});
      inst = std::prev(state.instances_.end());
    }
    std::size_t slot = inst->value_slot;
    if (indicator.field) {
      auto read = std::ranges::find(inst->reads, *indicator.field, &OutputRead::name);
      if (read == inst->reads.end()) {
        state.slots_.emplace_back();
        // The position starts as npos and is found only at the instance's first value in update().
        inst->reads.push_back(OutputRead{*indicator.field, state.slots_.size() - 1, std::string_view::npos});
        read = std::prev(inst->reads.end());
      }
      slot = read->slot;
    }
    state.features_.push_back({false, PriceField::Close, slot});
  }
  for (const Instance& inst : state.instances_) {
    // The warm-up is the largest of the instances' warm-ups, and it stays 0 when there are no
    // indicators.
    state.warmup_ = std::max(state.warmup_, inst.indicator->warmup_period());
  }
  return state;
}

void SymbolState::update(const BarContext& ctx) {
  for (Instance& inst : instances_) {
    const std::optional<double> value = inst.indicator->update(ctx);
    if (!value) continue;  // what was stored before stays
    slots_[inst.value_slot] = {*value, true};
    if (inst.reads.empty()) continue;
    const OutputView out = inst.indicator->outputs();
    const std::size_t count = std::min(out.names.size(), out.values.size());
    // The name positions are found again only when the output list's storage or length differs
    // from the last one seen.
    if (out.names.data() != inst.names || count != inst.names_size) {
      inst.names = out.names.data();
      inst.names_size = count;
      for (OutputRead& read : inst.reads) {
        read.index = std::string_view::npos;
        // A later output of the same name overwrites an earlier one.
        for (std::size_t i = 0; i < count; ++i) {
          if (out.names[i] == read.name) read.index = i;
        }
      }
    }
    for (const OutputRead& read : inst.reads) {
      // An output whose name is not in the list leaves its slot as it was, possibly still absent,
      // which keeps vector() empty.
      if (read.index != std::string_view::npos) slots_[read.slot] = {out.values[read.index], true};
    }
  }
  last_candle_ = ctx.candle;
  ++steps_;
}

std::optional<std::vector<double>> SymbolState::vector() const {
  // The steps_ == 0 test matters when the warm-up is 0, as with price-only features.
  if (steps_ == 0 || steps_ < warmup_ || !last_candle_) return std::nullopt;
  std::vector<double> values;
  values.reserve(features_.size());
  for (const FeatureRead& f : features_) {
    double v = 0.0;
    if (f.price) {
      v = price_of(*last_candle_, f.field);
    } else {
      const Slot& slot = slots_[f.slot];
      if (!slot.present) return std::nullopt;
      v = slot.value;
    }
    // A non-finite price or indicator value makes the whole vector unavailable rather than
    // partial.
    if (!std::isfinite(v)) return std::nullopt;
    values.push_back(v);
  }
  return values;
}

}  // namespace zk
