#include <cmath>

#include "blocks/ehlers_filters.hpp"
#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// `Reflex` and `Trendflex`: the super-smoothed closes compared over the last p
// bars, with the mean deviation divided by its running root mean square.
// Reflex measures the deviation from the straight line between the oldest and
// the newest smoothed value, Trendflex from the newest value itself.
template <bool kReflex>
class FlexFilter {
 public:
  static Result<FlexFilter, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return FlexFilter(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    smoothed_.push(smoother_.step(*x));
    if (!smoothed_.full()) return std::nullopt;
    const double p = static_cast<double>(period_);
    const double f0 = smoothed_.back(0);
    double sum = 0.0;
    if constexpr (kReflex) {
      const double slope = (smoothed_.back(period_) - f0) / p;
      for (std::size_t i = 1; i <= period_; ++i) {
        sum = (((slope * static_cast<double>(i)) + f0) - smoothed_.back(i)) + sum;
      }
    } else {
      for (std::size_t i = 1; i <= period_; ++i) sum = (f0 - smoothed_.back(i)) + sum;
    }
    const double mean = sum / p;
    ms_ = ms_ * 0.96 + (0.04 * mean) * mean;
    if (!(ms_ > 0.0)) return 0.0;
    return mean / std::sqrt(ms_);
  }
  std::size_t warmup_period() const { return period_ + 1; }

 private:
  explicit FlexFilter(std::size_t period)
      : smoother_(SuperSmootherStage::for_length(period)), smoothed_(period + 1), period_(period) {}

  SuperSmootherStage smoother_;
  RingWindow<double> smoothed_;  // the last p + 1 smoothed closes
  std::size_t period_;
  double ms_ = 0.0;  // the running mean square of the mean deviation
};

}  // namespace

FactoryResult build_Reflex(const Params& p) { return build_with<Usize>(p, &FlexFilter<true>::create); }
FactoryResult build_Trendflex(const Params& p) { return build_with<Usize>(p, &FlexFilter<false>::create); }

}  // namespace zk
