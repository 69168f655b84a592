#include "blocks/ehlers_filters.hpp"
#include "blocks/midpoint.hpp"
#include "blocks/window_extreme.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A stochastic of the roofing-filtered closes (high-pass 48, super smoother
// 10): the newest filtered value's place in the range of the last p, stretched
// to [-1, 1] and averaged with the previous one.
class EhlersStochastic {
 public:
  static Result<EhlersStochastic, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return EhlersStochastic(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    auto f = roofing_.step(*x);
    if (!f) return std::nullopt;
    const auto e = filtered_.push_extremes(*f, *f);
    if (!e) return std::nullopt;
    const double raw = stretched_position(*f, e->lowest, e->highest);
    const double value = previous_raw_ ? price_midpoint(*previous_raw_, raw) : raw;
    previous_raw_ = raw;
    return value;
  }
  std::size_t warmup_period() const { return filtered_.period(); }

 private:
  // α1 of the high-pass of period 48, as its formula gives it.
  static constexpr double kAlpha48 = 0.1230235370072432;

  explicit EhlersStochastic(std::size_t period) : roofing_(kAlpha48, kSuperSmoother10), filtered_(period) {}

  RoofingStage roofing_;
  WindowRange<> filtered_;  // the last p filtered values
  std::optional<double> previous_raw_;
};

}  // namespace

FactoryResult build_EhlersStochastic(const Params& p) { return build_with<Usize>(p, &EhlersStochastic::create); }

}  // namespace zk
