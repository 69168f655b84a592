#include "blocks/ehlers_filters.hpp"
#include "blocks/midpoint.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A stochastic of the roofing-filtered closes (high-pass 48, super smoother
// 10): the newest filtered value's place in the range of the last p, stretched
// to [-1, 1] and averaged with the previous one.
class EhlersStochastic {
 public:
  static Result<EhlersStochastic, IndicatorError> create(std::size_t period) {
    auto state = PeriodWindow::create(period);
    if (!state) return state.error();
    return EhlersStochastic(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    auto f = roofing_.step(*x);
    if (!f) return std::nullopt;
    s_.window.push(*f);
    if (!s_.window.full()) return std::nullopt;
    const Extremes e = Extremes::of(s_.window);
    const double raw = stretched_position(*f, e.lowest, e.highest);
    const double value = previous_raw_ ? price_midpoint(*previous_raw_, raw) : raw;
    previous_raw_ = raw;
    return value;
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  // α1 of the high-pass of period 48, as its formula gives it.
  static constexpr double kAlpha48 = 0.1230235370072432;

  explicit EhlersStochastic(PeriodWindow state) : roofing_(kAlpha48, kSuperSmoother10), s_(std::move(state)) {}

  RoofingStage roofing_;
  PeriodWindow s_;  // the filtered values
  std::optional<double> previous_raw_;
};

}  // namespace

FactoryResult build_EhlersStochastic(const Params& p) { return build_with<Usize>(p, &EhlersStochastic::create); }

}  // namespace zk
