#include "blocks/windows.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The mean return of the last N in units of their average loss. The sum, the
// loss sum and the loss count follow the returns that enter and leave and
// are never recomputed from the window.
class Expectancy {
 public:
  static Result<Expectancy, IndicatorError> create(std::size_t period) {
    auto state = PeriodWindow::create(period);
    if (!state) return state.error();
    return Expectancy(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    if (auto o = s_.window.push(*x)) {
      sum_ = sum_ - *o;
      if (*o < 0.0) {
        losses_ = *o + losses_;
        --loss_count_;
      }
    }
    sum_ = sum_ + *x;
    if (*x < 0.0) {
      losses_ = losses_ - *x;
      ++loss_count_;
    }
    if (!s_.window.full()) return std::nullopt;
    if (loss_count_ == 0) return 0.0;
    const double n = static_cast<double>(s_.period);
    return (sum_ / n) / (losses_ / static_cast<double>(loss_count_));
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit Expectancy(PeriodWindow state) : s_(std::move(state)) {}

  PeriodWindow s_;
  double sum_ = 0.0;
  double losses_ = 0.0;  // magnitudes of the negative returns held
  std::size_t loss_count_ = 0;
};

}  // namespace

FactoryResult build_Expectancy(const Params& p) { return build_with<Usize>(p, &Expectancy::create); }

}  // namespace zk
