#include <algorithm>
#include <cmath>

#include "blocks/hilbert_cycle.hpp"
#include "kind_builders.hpp"

namespace zk {

namespace {

// The smoothed dominant-cycle period itself.
class HilbertDominantCycle {
 public:
  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    return cycle_.push(*x);
  }
  std::size_t warmup_period() const { return HilbertCycle::kFirstValue; }

 private:
  HilbertCycle cycle_;
};

// Half the dominant-cycle period, rounded (halves away from zero) and held
// within 3 to 25: a look-back length that follows the cycle.
class AdaptiveCycle {
 public:
  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    auto sp = cycle_.push(*x);
    if (!sp) return std::nullopt;
    return std::min(25.0, std::max(3.0, std::round(*sp * 0.5)));
  }
  std::size_t warmup_period() const { return HilbertCycle::kFirstValue; }

 private:
  HilbertCycle cycle_;
};

}  // namespace

FactoryResult build_HilbertDominantCycle(const Params& p) {
  return p.finish(Result<HilbertDominantCycle, IndicatorError>(HilbertDominantCycle{}));
}
FactoryResult build_AdaptiveCycle(const Params& p) {
  return p.finish(Result<AdaptiveCycle, IndicatorError>(AdaptiveCycle{}));
}

}  // namespace zk
