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
    if (auto e = check_fast_slow(fast, slow, "VolumeOscillator needs fast < slow")) return *e;
    // Both lengths have passed the averages' own checks.
    return VolumeOscillator(std::move(*Sma::create(fast)), std::move(*Sma::create(slow)));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto f = fast_.push(c.volume);
    const auto s = slow_.push(c.volume);
    if (!f || !s) return std::nullopt;
    if (*s == 0.0) return 0.0;
    return ((*f - *s) * 100.0) / *s;
  }
  std::size_t warmup_period() const { return slow_.period(); }

 private:
  VolumeOscillator(Sma fast, Sma slow) : fast_(std::move(fast)), slow_(std::move(slow)) {}

  Sma fast_;
  Sma slow_;
};

}  // namespace

FactoryResult build_VolumeOscillator(const Params& p) {
  return build_with<Usize, Usize>(p, &VolumeOscillator::create);
}

}  // namespace zk
