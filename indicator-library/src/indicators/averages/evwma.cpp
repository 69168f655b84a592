#include "kind_builders.hpp"
#include "blocks/ring_window.hpp"
#include "blocks/window_sum.hpp"
#include "indicator.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The elastic volume-weighted average: each candle moves the value toward its
// close by its share of the volume of the last p candles,
// (c v + (Σv - v) prev) / Σv. The volume sum is never recomputed, but a window
// of zero volumes reads exactly 0 and repeats the last value.
class Evwma {
 public:
  static Result<Evwma, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return Evwma(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const double c = ctx.candle.close;
    const double v = ctx.candle.volume;
    // Only the volumes of the window are ever read back.
    if (auto old = volumes_.push(v)) volume_sum_.remove(*old);
    volume_sum_.add(v);
    if (!volumes_.full()) return std::nullopt;
    const double sum = volume_sum_.value();
    // The average so far, or the close before the first.
    const double prev = value_ ? *value_ : c;
    if (!(sum > 0.0)) return kept(value_, prev);
    return kept(value_, (c * v + (sum - v) * prev) / sum);
  }
  std::size_t warmup_period() const { return volumes_.capacity(); }

 private:
  explicit Evwma(std::size_t period) : volumes_(period) {}

  std::optional<double> value_;
  RingWindow<double> volumes_;
  WindowSum volume_sum_;
};

}  // namespace

FactoryResult build_Evwma(const Params& p) { return build_with<Usize>(p, &Evwma::create); }

}  // namespace zk
