#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "bar_context.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {

// The named levels of a level kind: the latest set it computed, which the
// adapter copies after each value. The value is always the first level.
template <std::size_t N>
class LatestLevels {
 public:
  void write_outputs(std::span<double, N> out) const { copy_outputs(levels_, out); }

 protected:
  double give(const std::array<double, N>& levels) {
    levels_ = levels;
    return levels_[0];
  }
  const std::array<double, N>& latest() const { return levels_; }

 private:
  std::array<double, N> levels_{};
};

// The frame of the pivot-point kinds: levels drawn from the current valid
// candle alone, with no memory of earlier bars. `Levels` names its outputs in
// `kOutputs` and computes them in `of(candle)`.
template <class Levels>
class BarLevels : public LatestLevels<Levels::kOutputs.size()> {
 public:
  static constexpr auto kOutputs = Levels::kOutputs;

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    return this->give(Levels::of(ctx.candle));
  }
  std::size_t warmup_period() const { return 1; }
};

// No parameters (any given are ignored), no checks.
template <class Levels>
FactoryResult build_bar_levels(const Params& p) {
  return p.finish(Result<BarLevels<Levels>, IndicatorError>(BarLevels<Levels>{}));
}

}  // namespace zk
