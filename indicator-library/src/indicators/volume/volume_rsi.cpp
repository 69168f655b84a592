#include <optional>
#include <utility>

#include "kind_builders.hpp"
#include "validation.hpp"
#include "volume/seeded_pair.hpp"

namespace zk {
namespace {

// A relative-strength index of the bar-to-bar volume changes, with Wilder
// averages of the increases and decreases in its own arithmetic: a plain
// product and sum divided by p, not the price index's fused step and stored
// reciprocal. No change at all gives 50. The first valid candle only gives
// the previous volume.
class VolumeRsi {
 public:
  static Result<VolumeRsi, IndicatorError> create(std::size_t period) {
    auto averages = SeededPair::create(period);
    if (!averages) return averages.error();
    return VolumeRsi(*averages);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto previous_volume = std::exchange(previous_volume_, c.volume);
    if (!previous_volume) return std::nullopt;
    const double d = c.volume - *previous_volume;
    const double gain = d > 0.0 ? d : 0.0;
    const double loss = d < 0.0 ? -d : 0.0;
    const auto averages = averages_.push(gain, loss, [](double x, double a, double p) {
      return (x + a * (p + -1.0)) / p;
    });
    if (!averages) return std::nullopt;
    const double total = averages->second + averages->first;
    return total == 0.0 ? 50.0 : (averages->first / total) * 100.0;
  }
  std::size_t warmup_period() const { return averages_.period() + 1; }

 private:
  explicit VolumeRsi(SeededPair averages) : averages_(averages) {}

  std::optional<double> previous_volume_;
  SeededPair averages_;  // (increases, decreases)
};

}  // namespace

FactoryResult build_VolumeRsi(const Params& p) { return build_with<Usize>(p, &VolumeRsi::create); }

}  // namespace zk
