#include "blocks/ring_window.hpp"
#include "blocks/seed_means.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The relative momentum index: an RSI of the k-bar momentum x - (the close k
// bars back), its up and down averages seeded by their first n means and then
// smoothed as (x + (n - 1) avg) / n. No fused operations.
class Rmi {
 public:
  // Both lengths against zero, then each against MAX_PERIOD.
  static Result<Rmi, IndicatorError> create(std::size_t period, std::size_t lookback) {
    if (period == 0 || lookback == 0) return IndicatorError::zero_period();
    if (auto e = check_period(period)) return *e;
    if (auto e = check_period(lookback)) return *e;
    return Rmi(period, lookback);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    const auto back = closes_.push(*x);
    if (!back) return std::nullopt;
    const double m = *x - *back;
    const double up = m > 0.0 ? m : 0.0;
    const double down = m < 0.0 ? -m : 0.0;
    if (!seeded_) {
      const auto means = seed_.add(up, down);
      if (!means) return std::nullopt;
      up_ = means->first;
      down_ = means->second;
      seeded_ = true;
    } else {
      up_ = (up + (n_ - 1.0) * up_) / n_;
      down_ = (down + (n_ - 1.0) * down_) / n_;
    }
    const double t = down_ + up_;
    if (t == 0.0) return 50.0;
    return (up_ / t) * 100.0;
  }
  std::size_t warmup_period() const { return seed_.size() + closes_.capacity(); }

 private:
  Rmi(std::size_t period, std::size_t lookback)
      : closes_(lookback), seed_(period), n_(static_cast<double>(period)) {}

  RingWindow<double> closes_;  // the last k closes
  SeedMeans seed_;
  double n_;
  double up_ = 0.0;  // the averages, once seeded
  double down_ = 0.0;
  bool seeded_ = false;
};

}  // namespace

FactoryResult build_Rmi(const Params& p) { return build_with<Usize, Usize>(p, &Rmi::create); }

}  // namespace zk
