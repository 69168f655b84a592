/*
 * Finds where the highest high and the lowest low stand in a window of n + 1 bars and turns those
 * places into the Aroon up and down lines. Aroon publishes both lines and takes up as its value.
 */
#include "trend/aroon.hpp"

#include <array>

#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {

Result<AroonCore, IndicatorError> AroonCore::create(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  return AroonCore(period);
}

std::optional<AroonLines> AroonCore::push(const Candle& c) {
  highs_.push(c.high);
  lows_.push(c.low);
  // Both windows take every candle together, so testing one tells whether both are full.
  if (!highs_.full()) return std::nullopt;
  const auto at_highest = static_cast<double>(highs_.position());
  const auto at_lowest = static_cast<double>(lows_.position());
  // With n = 5, an extreme on the newest of the six bars stands 5 from the oldest, giving 5 × 100
  // / 5 = 100; on the oldest it gives 0.
  return AroonLines{at_highest * 100.0 / n_, at_lowest * 100.0 / n_};
}

namespace {

class Aroon {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"up", "down"};

  static Result<Aroon, IndicatorError> create(std::size_t period) {
    auto core = AroonCore::create(period);
    if (!core) return core.error();
    return Aroon(std::move(*core));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    auto lines = core_.push(ctx.candle);
    if (!lines) return std::nullopt;
    last_ = *lines;
    return lines->up;
  }
  std::size_t warmup_period() const { return core_.warmup_period(); }

  void write_outputs(std::span<double, 2> out) const {
    out[0] = last_.up;
    out[1] = last_.down;
  }

 private:
  explicit Aroon(AroonCore core) : core_(std::move(core)) {}

  AroonCore core_;
  AroonLines last_{};
};

}  // namespace

FactoryResult build_Aroon(const Params& p) { return build_with<Usize>(p, &Aroon::create); }

}  // namespace zk
