#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "averages/sma.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {

// A bar drawn with a width: its volume relative to the mean volume of the
// last N valid bars (0 while that mean is not above zero), beside one measure
// of the bar itself, which is the value. `CandleVolume` and `Equivolume` are
// this record with different measures: `Measure` names both outputs in
// `kOutputs` (the measure first, then the width) and computes the measure in
// `of(candle)`.
template <class Measure>
class VolumeWidthBar {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs = Measure::kOutputs;

  static Result<VolumeWidthBar, IndicatorError> create(std::size_t period) {
    auto average = Sma::create(period);
    if (!average) return average.error();
    return VolumeWidthBar(std::move(*average));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto average = volume_.push(c.volume);
    if (!average) return std::nullopt;
    width_ = *average > 0.0 ? c.volume / *average : 0.0;
    measure_ = Measure::of(c);
    return measure_;
  }
  std::size_t warmup_period() const { return volume_.period(); }
  void write_outputs(std::span<double, 2> out) const {
    out[0] = measure_;
    out[1] = width_;
  }

 private:
  explicit VolumeWidthBar(Sma average) : volume_(std::move(average)) {}

  Sma volume_;
  double measure_ = 0.0;
  double width_ = 0.0;
};

template <class Measure>
FactoryResult build_volume_width_bar(const Params& p) {
  return build_with<Usize>(p, &VolumeWidthBar<Measure>::create);
}

}  // namespace zk
