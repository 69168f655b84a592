#include <algorithm>
#include <cmath>

#include "blocks/ehlers_filters.hpp"
#include "indicator.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Ehlers' universal oscillator: the super-smoothed half second-bar change of
// the closes under automatic gain control, divided by a peak that decays by
// 0.991 a bar unless the filter exceeds it.
class UniversalOscillator {
 public:
  static Result<UniversalOscillator, IndicatorError> create(std::size_t band_edge) {
    if (auto e = check_period(band_edge)) return *e;
    return UniversalOscillator(SuperSmootherStage::for_length(band_edge));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto close = finite_close(ctx);
    if (!close) return std::nullopt;
    const double x = *close;
    if (closes_ < 2) {
      shift(x);
      return std::nullopt;
    }
    const double noise = (x - x2_) * 0.5;
    if (!std::isfinite(noise)) {
      // The change overflows: the close moves on, the value stays.
      shift(x);
      return again(latest_);
    }
    const double filt = smoother_.step(noise);
    const double decayed = 0.991 * peak_;
    peak_ = std::fabs(filt) > decayed ? std::fabs(filt) : decayed;
    const double value = peak_ > 0.0 ? std::min(1.0, std::max(-1.0, filt / peak_)) : 0.0;
    shift(x);
    latest_ = value;
    return value;
  }
  std::size_t warmup_period() const { return 3; }

 private:
  explicit UniversalOscillator(SuperSmootherStage smoother) : smoother_(smoother) {}

  void shift(double x) {
    x2_ = x1_;
    x1_ = x;
    if (closes_ < 2) ++closes_;
  }

  SuperSmootherStage smoother_;
  double x1_ = 0.0;
  double x2_ = 0.0;
  int closes_ = 0;  // previous closes held, up to two
  std::optional<double> latest_;
  double peak_ = 0.0;
};

}  // namespace

FactoryResult build_UniversalOscillator(const Params& p) {
  return build_with<Usize>(p, &UniversalOscillator::create);
}

}  // namespace zk
