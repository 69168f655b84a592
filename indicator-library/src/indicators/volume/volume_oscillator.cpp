#include <optional>
#include <utility>

#include "averages/sma.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"
#include "volume/fast_slow.hpp"

namespace zk {
namespace {

// How far the fast simple average of the volume stands above the slow one, in
// percent of the slow one; 0 while the slow window has traded nothing (its
// sum reads exactly 0 then, even after non-zero volumes have left it).
class VolumeOscillator {
 public:
  static Result<VolumeOscillator, IndicatorError> create(std::size_t fast, std::size_t slow) {
    auto averages = FastSlow<Sma>::create(fast, slow, "VolumeOscillator needs fast < slow");
    if (!averages) return averages.error();
    return VolumeOscillator(std::move(*averages));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto averages = averages_.push(c.volume);
    if (!averages) return std::nullopt;
    if (averages->slow == 0.0) return 0.0;
    return ((averages->fast - averages->slow) * 100.0) / averages->slow;
  }
  std::size_t warmup_period() const { return averages_.slow_period(); }

 private:
  explicit VolumeOscillator(FastSlow<Sma> averages) : averages_(std::move(averages)) {}

  FastSlow<Sma> averages_;
};

}  // namespace

FactoryResult build_VolumeOscillator(const Params& p) {
  return build_with<Usize, Usize>(p, &VolumeOscillator::create);
}

}  // namespace zk
