#include <cmath>

#include "blocks/hilbert_cycle.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The sine of the cycle phase, from the 50th finite close. The phase comes
// from a second transform of the closes whose factor follows the period the
// Hilbert cycle has given (1.665, the factor for a period of 15, until it has
// given one); near I1 = 0 the phase keeps its last value.
class SineWave {
 public:
  std::optional<double> update(const BarContext& ctx) {
    auto close = finite_close(ctx);
    if (!close) return std::nullopt;
    const double x = *close;
    if (closes_ < HilbertCycle::kFirstValue) ++closes_;
    // SP once it is given: from then on every push gives it.
    const auto period = cycle_.push(x);
    closes_held_.push(x);
    if (!closes_held_.full()) return std::nullopt;

    const double f = period ? hilbert_factor(*period) : 1.665;
    detrender_.push(hilbert_transform(hilbert_smooth(closes_held_), closes_held_, f));
    if (!detrender_.full()) return std::nullopt;
    const double i1 = detrender_[3];
    if (std::fabs(i1) > 2.220446049250313e-16) phase_ = std::atan(hilbert_transform(detrender_[0], detrender_, f) / i1);

    if (closes_ < HilbertCycle::kFirstValue) return std::nullopt;
    return std::sin(phase_);
  }
  std::size_t warmup_period() const { return HilbertCycle::kFirstValue; }

 private:
  HilbertCycle cycle_;
  std::size_t closes_ = 0;  // finite closes, counted up to the first value
  RecentValues<7> closes_held_;
  RecentValues<7> detrender_;
  double phase_ = 0.0;  // radians
};

}  // namespace

FactoryResult build_SineWave(const Params& p) { return p.finish(Result<SineWave, IndicatorError>(SineWave{})); }

}  // namespace zk
