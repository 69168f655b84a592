#include "kind_builders.hpp"
#include "momentum/close_change.hpp"

namespace zk {
namespace {

// The RSI of every change since the first close, never forgetting one:
// 100 - 100 / (Σ gains / Σ losses + 1); 100 while nothing was lost but
// something gained, 50 while nothing moved.
class AnchoredRsi {
 public:
  std::optional<double> update(const BarContext& ctx) {
    const auto d = change_.take(ctx);
    if (!d) return std::nullopt;
    if (*d > 0.0) {
      gains_ = *d + gains_;
    } else if (*d < 0.0) {
      losses_ = losses_ - *d;
    }
    if (losses_ == 0.0) return gains_ == 0.0 ? 50.0 : 100.0;
    return 100.0 - 100.0 / (gains_ / losses_ + 1.0);
  }
  std::size_t warmup_period() const { return 2; }

 private:
  CloseChange change_;
  double gains_ = 0.0;
  double losses_ = 0.0;
};

}  // namespace

FactoryResult build_AnchoredRsi(const Params& p) {
  return build_with<>(p, [] { return Result<AnchoredRsi, IndicatorError>(AnchoredRsi{}); });
}

}  // namespace zk
