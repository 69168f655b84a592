#include <algorithm>
#include <cmath>
#include <utility>

#include "blocks/ring_window.hpp"
#include "blocks/seed_means.hpp"
#include "blocks/window_sum.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// An RSI whose gain and loss averages start as the means of the first n
// changes and then smooth by a constant that follows the efficiency ratio of
// the last n closes (net move over the sum of absolute moves), between those
// of lengths 30 and 2: sc = (er (2/3 - 2/31) + 2/31)². No fused operations.
//
// The sum of absolute moves is kept running and never recomputed; over n flat
// closes it reads exactly 0 and the slow constant (2/31)² applies, which is
// also what er = 0 gives.
class AdaptiveRsi {
 public:
  static Result<AdaptiveRsi, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return AdaptiveRsi(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    closes_.push(*x);
    const auto previous = std::exchange(previous_, *x);
    if (!previous) return std::nullopt;
    const double d = *x - *previous;
    const double move = std::fabs(d);
    if (auto old = moves_.push(move)) volatility_.remove(*old);
    volatility_.add(move);
    const double gain = d > 0.0 ? d : 0.0;
    const double loss = d < 0.0 ? -d : 0.0;
    if (!seeded_) {
      const auto means = seed_.add(gain, loss);
      if (!means) return std::nullopt;
      gain_ = means->first;
      loss_ = means->second;
      seeded_ = true;
    } else {
      const double v = volatility_.value();
      double sc = 0.004162330905306971;
      if (v != 0.0) {
        const double er = std::min(std::max(std::fabs(*x - closes_.oldest()) / v, 0.0), 1.0);
        const double s = er * 0.6021505376344085 + 0.06451612903225806;
        sc = s * s;
      }
      gain_ = sc * (gain - gain_) + gain_;
      loss_ = sc * (loss - loss_) + loss_;
    }
    const double t = loss_ + gain_;
    if (t == 0.0) return 50.0;
    return (gain_ / t) * 100.0;
  }
  std::size_t warmup_period() const { return seed_.size() + 1; }

 private:
  explicit AdaptiveRsi(std::size_t period) : closes_(period + 1), moves_(period), seed_(period) {}

  std::optional<double> previous_;
  RingWindow<double> closes_;  // the last n + 1 closes
  RingWindow<double> moves_;   // the last n absolute changes
  WindowSum volatility_;       // their sum
  SeedMeans seed_;
  double gain_ = 0.0;  // the averages, once seeded
  double loss_ = 0.0;
  bool seeded_ = false;
};

}  // namespace

FactoryResult build_AdaptiveRsi(const Params& p) { return build_with<Usize>(p, &AdaptiveRsi::create); }

}  // namespace zk
