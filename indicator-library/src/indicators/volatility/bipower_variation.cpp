#include <cmath>
#include <optional>

#include "blocks/log_returns.hpp"
#include "blocks/ring_window.hpp"
#include "blocks/window_sum.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// π/2 times the sum of |r_i × r_(i+1)| over the N - 1 adjacent pairs of the
// last N close-to-close log returns.
//
// The window holds those N - 1 products rather than the returns: the product
// that leaves with the oldest return is the one that entered with its
// successor, so the sum adds and drops the same numbers, and recomputing it
// from the products, oldest pair first, gives the same bits as recomputing it
// from the returns. The sum is recomputed at every N-th product, and only
// when a product has just left.
class BipowerVariation {
 public:
  static Result<BipowerVariation, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    if (period == 1) return IndicatorError::invalid_period("bipower variation period must be >= 2");
    return BipowerVariation(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto close = positive_close(ctx);
    if (!close) return std::nullopt;
    const auto r = returns_.next(*close);
    if (!r) return std::nullopt;
    if (newest_) {
      const double product = std::fabs(*newest_ * *r);
      const auto dropped = products_.push(product);
      sum_.add(product);
      ++products_added_;
      if (dropped) {
        sum_.remove(*dropped);
        if (products_added_ >= period_) {
          sum_.recompute(products_);
          products_added_ = 0;
        }
      }
    }
    newest_ = r;
    if (!products_.full()) return std::nullopt;
    const double sum = sum_.value();
    return (sum >= 0.0 ? sum : 0.0) * 1.5707963267948966;
  }
  std::size_t warmup_period() const { return period_ + 1; }

 private:
  explicit BipowerVariation(std::size_t period) : products_(period - 1), period_(period) {}

  LogReturns returns_;
  std::optional<double> newest_;  // the newest return held
  RingWindow<double> products_;   // |r_i × r_(i+1)| of the returns held
  WindowSum sum_;
  std::size_t products_added_ = 0;  // since the last recomputation
  std::size_t period_;
};

}  // namespace

FactoryResult build_BipowerVariation(const Params& p) { return build_with<Usize>(p, &BipowerVariation::create); }

}  // namespace zk
