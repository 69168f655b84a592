#include <cmath>

#include "blocks/window_sum.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The sum of the last N returns over the sum of their losses (as
// magnitudes). Both sums only add what enters and subtract what leaves; once
// the last loss has left, the pain sum reads exactly 0 by the zero rule of
// WindowSum instead of a rounding residue that would make the ratio huge.
class GainToPainRatio {
 public:
  static Result<GainToPainRatio, IndicatorError> create(std::size_t period) {
    auto state = PeriodWindow::create(period);
    if (!state) return state.error();
    return GainToPainRatio(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    if (auto o = s_.window.push(*x)) {
      sum_.remove(*o);
      if (*o < 0.0) pain_.remove(std::fabs(*o));
    }
    sum_.add(*x);
    if (*x < 0.0) pain_.add(std::fabs(*x));
    if (!s_.window.full()) return std::nullopt;
    const double pain = pain_.value();
    return pain > 0.0 ? sum_.value() / pain : 0.0;
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit GainToPainRatio(PeriodWindow state) : s_(std::move(state)) {}

  PeriodWindow s_;
  WindowSum sum_;
  WindowSum pain_;  // magnitudes of the negative returns held
};

}  // namespace

FactoryResult build_GainToPainRatio(const Params& p) { return build_with<Usize>(p, &GainToPainRatio::create); }

}  // namespace zk
