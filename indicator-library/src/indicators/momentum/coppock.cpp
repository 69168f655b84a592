#include <algorithm>

#include "averages/wma.hpp"
#include "blocks/lag_window.hpp"
#include "kind_builders.hpp"
#include "momentum/rate_of_change.hpp"

namespace zk {
namespace {

// The Coppock curve: a weighted average of the sum of two rates of change of
// the close.
class Coppock {
 public:
  // All three lengths against zero, then each against MAX_PERIOD.
  static Result<Coppock, IndicatorError> create(std::size_t r1, std::size_t r2, std::size_t average) {
    if (r1 == 0 || r2 == 0 || average == 0) return IndicatorError::zero_period();
    for (std::size_t n : {r1, r2, average}) {
      if (auto e = check_period(n)) return *e;
    }
    return Coppock(*LagWindow::create(r1), *LagWindow::create(r2), *Wma::create(average));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    const auto b1 = first_.push(*x);
    const auto b2 = second_.push(*x);
    if (!b1 || !b2) return std::nullopt;
    return wma_.push(percent_change(*x, *b1) + percent_change(*x, *b2));
  }
  std::size_t warmup_period() const {
    return std::max(first_.period(), second_.period()) + wma_.warmup_period();
  }

 private:
  Coppock(LagWindow first, LagWindow second, Wma wma)
      : first_(std::move(first)), second_(std::move(second)), wma_(std::move(wma)) {}

  LagWindow first_;
  LagWindow second_;
  Wma wma_;
};

}  // namespace

FactoryResult build_Coppock(const Params& p) { return build_with<Usize, Usize, Usize>(p, &Coppock::create); }

}  // namespace zk
