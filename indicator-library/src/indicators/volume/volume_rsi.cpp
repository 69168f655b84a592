#include <optional>
#include <utility>

#include "blocks/seed_means.hpp"
#include "errors.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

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
    if (auto e = check_period(period)) return *e;
    return VolumeRsi(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto previous_volume = std::exchange(previous_volume_, c.volume);
    if (!previous_volume) return std::nullopt;
    const double d = c.volume - *previous_volume;
    const double gain = d > 0.0 ? d : 0.0;
    const double loss = d < 0.0 ? -d : 0.0;
    if (averages_) {
      const double p = static_cast<double>(seed_.size());
      const double p_less_one = p + -1.0;
      averages_->first = (gain + averages_->first * p_less_one) / p;
      averages_->second = (loss + averages_->second * p_less_one) / p;
    } else {
      // Increases and decreases are never -0, so the seed's -0 start gives the
      // sums from +0 this kind keeps.
      averages_ = seed_.add(gain, loss);
      if (!averages_) return std::nullopt;
    }
    const double total = averages_->second + averages_->first;
    return total == 0.0 ? 50.0 : (averages_->first / total) * 100.0;
  }
  std::size_t warmup_period() const { return seed_.size() + 1; }

 private:
  explicit VolumeRsi(std::size_t period) : seed_(period) {}

  std::optional<double> previous_volume_;
  std::optional<MeanPair> averages_;  // (increases, decreases)
  SeedMeans seed_;
};

}  // namespace

FactoryResult build_VolumeRsi(const Params& p) { return build_with<Usize>(p, &VolumeRsi::create); }

}  // namespace zk
