#include <cmath>
#include <utility>

#include "blocks/rolling_moments.hpp"
#include "kind_builders.hpp"
#include "pairs/pair_input.hpp"

namespace zk {
namespace {

// The mean of the close's excess over the reference, c - r, in units of its
// sample standard deviation over the window; 0 when the excess does not vary.
class InformationRatio {
 public:
  static Result<InformationRatio, IndicatorError> create(std::size_t period) {
    if (period < 2) return IndicatorError::invalid_period("information ratio needs period >= 2");
    auto moments = RollingMoments::create(period);
    if (!moments) return moments.error();
    return InformationRatio(std::move(*moments));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto p = finite_pair(ctx);
    if (!p) return std::nullopt;
    excess_.push(p->spread());
    if (!excess_.full()) return std::nullopt;
    const double v = excess_.sample_variance();
    if (v == 0.0) return 0.0;
    return excess_.mean() / std::sqrt(v);
  }
  std::size_t warmup_period() const { return excess_.period(); }

 private:
  explicit InformationRatio(RollingMoments excess) : excess_(std::move(excess)) {}

  RollingMoments excess_;
};

}  // namespace

FactoryResult build_InformationRatio(const Params& p) { return build_with<Usize>(p, &InformationRatio::create); }

}  // namespace zk
