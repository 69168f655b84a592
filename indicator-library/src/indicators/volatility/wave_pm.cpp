#include <cmath>
#include <optional>

#include "averages/ema.hpp"
#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A volatility oscillator from 0 to 100: each squared N-bar change of the
// close x, against its exponential average e (length N), maps through
// 1 - exp(-x / 2e) (0 while e is not above 0), and that is smoothed over M.
class WavePm {
 public:
  static Result<WavePm, IndicatorError> create(std::size_t period, std::size_t smoothing) {
    auto power = Ema::create(period);
    if (!power) return power.error();
    auto wave = Ema::create(smoothing);
    if (!wave) return wave.error();
    return WavePm(*power, *wave, period);
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto close = finite_close(ctx);
    if (!close) return std::nullopt;
    closes_.push(*close);
    if (!closes_.full()) return std::nullopt;
    const double d = *close - closes_.oldest();
    const double x = d * d;
    if (!std::isfinite(x)) return std::nullopt;
    const auto e = power_.push(x);
    if (!e) return std::nullopt;
    // A NaN average falls to the exponential and gives a NaN, refused below.
    const double y = *e <= 0.0 ? 0.0 : 1.0 - std::exp((-x) / (*e + *e));
    if (!std::isfinite(y)) return std::nullopt;
    const auto smoothed = wave_.push(y);
    if (!smoothed) return std::nullopt;
    return *smoothed * 100.0;
  }
  std::size_t warmup_period() const { return 2 * power_.period() + wave_.period() - 1; }

 private:
  WavePm(Ema power, Ema wave, std::size_t period) : closes_(period + 1), power_(power), wave_(wave) {}

  RingWindow<double> closes_;  // the last N + 1
  Ema power_;                  // of the squared changes
  Ema wave_;                   // of the mapped values
};

}  // namespace

FactoryResult build_WavePm(const Params& p) { return build_with<Usize, Usize>(p, &WavePm::create); }

}  // namespace zk
