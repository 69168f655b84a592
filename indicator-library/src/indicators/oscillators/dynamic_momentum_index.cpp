#include <cmath>
#include <limits>

#include "averages/sma.hpp"
#include "blocks/addend_if.hpp"
#include "blocks/ring_window.hpp"
#include "blocks/rolling_moments.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A relative-strength ratio of the close's changes over a window whose length
// follows volatility: q divided by the ratio of the 5-close standard deviation
// to its 10-value average, rounded and held to 5 .. 30 changes. Calm markets
// lengthen the window, volatile ones shorten it.
class DynamicMomentumIndex {
 public:
  static Result<DynamicMomentumIndex, IndicatorError> create(std::size_t base) {
    if (auto e = check_period(base)) return *e;
    auto moments = RollingMoments::create(kDeviationLength);
    if (!moments) return moments.error();
    auto average = Sma::create(kAverageLength);
    if (!average) return average.error();
    return DynamicMomentumIndex(base, std::move(*moments), std::move(*average));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    closes_.push(*x);
    if (closes_.full()) {
      sd_ = std::sqrt(closes_.population_variance());
      average_sd_ = average_.push(*sd_);
    }
    if (previous_) changes_.push(*x - *previous_);
    previous_ = *x;
    if (!sd_ || !changes_.full() || !average_sd_) return std::nullopt;
    const std::size_t n = window_length(*sd_, *average_sd_);
    // The sign of a change follows no pattern a branch could predict: each
    // change goes to its side's sum through a masked addend.
    double gains = 0.0;
    double losses = 0.0;
    for (std::size_t i = changes_.size() - n; i < changes_.size(); ++i) {
      const double d = changes_[i];
      gains = gains + addend_if(d > 0.0, d);
      losses = losses + addend_if(d < 0.0, -d);
    }
    const double total = losses + gains;
    return total != 0.0 ? (gains / total) * 100.0 : 50.0;
  }
  std::size_t warmup_period() const { return kChanges + 1; }

 private:
  static constexpr std::size_t kDeviationLength = 5;
  static constexpr std::size_t kAverageLength = 10;
  static constexpr std::size_t kChanges = 30;
  static constexpr std::size_t kShortest = 5;

  DynamicMomentumIndex(std::size_t base, RollingMoments moments, Sma average)
      : closes_(std::move(moments)),
        average_(std::move(average)),
        changes_(kChanges),
        base_(static_cast<double>(base)) {}

  // round(q / (sd / average)), halves away from zero, held to 5 .. 30; the
  // bounds are applied to the double, so an infinite or huge quotient never
  // reaches the conversion. Without volatility (or its average) the window is
  // the longest.
  std::size_t window_length(double sd, double average) const {
    if (!(sd > 0.0 && average > 0.0)) return kChanges;
    const double r = std::round(base_ / (sd / average));
    if (!(r >= static_cast<double>(kShortest))) return kShortest;
    if (r > static_cast<double>(kChanges)) return kChanges;
    return static_cast<std::size_t>(r);
  }

  RollingMoments closes_;  // the last 5 closes
  std::optional<double> sd_;
  Sma average_;  // of the last 10 standard deviations
  std::optional<double> average_sd_;
  std::optional<double> previous_;
  RingWindow<double> changes_;  // the last 30 close-to-close changes
  double base_;
};

}  // namespace

FactoryResult build_DynamicMomentumIndex(const Params& p) {
  return build_with<Usize>(p, &DynamicMomentumIndex::create);
}

}  // namespace zk
