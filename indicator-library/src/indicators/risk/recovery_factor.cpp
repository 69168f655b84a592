#include "kind_builders.hpp"
#include "risk/drawdowns.hpp"

namespace zk {
namespace {

// The net return since the first close over the largest drawdown since then,
// with the closes taken as equity levels. A first close of 0 leaves no net
// return to measure, so such an instance never gives a value.
class RecoveryFactor {
 public:
  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    if (!started_) {
      first_ = *x;
      started_ = true;
    }
    // The first close becomes the peak with a drawdown of 0, so it needs no
    // path of its own.
    if (auto d = peak_.drawdown(*x); d && *d > largest_) largest_ = *d;
    if (first_ == 0.0) return std::nullopt;
    if (largest_ == 0.0) return 0.0;
    return (*x / first_ - 1.0) / largest_;
  }
  std::size_t warmup_period() const { return 1; }

 private:
  double first_ = 0.0;
  RunningPeak peak_;
  double largest_ = 0.0;
  bool started_ = false;
};

}  // namespace

FactoryResult build_RecoveryFactor(const Params& p) {
  return p.finish(Result<RecoveryFactor, IndicatorError>(RecoveryFactor{}));
}

}  // namespace zk
