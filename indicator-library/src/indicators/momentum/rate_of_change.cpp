#include "momentum/rate_of_change.hpp"

#include "blocks/lag_window.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The five kinds that compare the close with the close n accepted closes back,
// b; each differs only in its rule. A base of exactly 0 gives 0, except for
// `Mom`, which has no division. No fused operations.
template <double (*Rule)(double x, double b)>
class LaggedChange {
 public:
  static Result<LaggedChange, IndicatorError> create(std::size_t period) {
    auto lag = LagWindow::create(period);
    if (!lag) return lag.error();
    return LaggedChange(std::move(*lag));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    const auto b = lag_.push(*x);
    if (!b) return std::nullopt;
    return lag_.keep(Rule(*x, *b));
  }
  std::size_t warmup_period() const { return lag_.warmup_period(); }

 private:
  explicit LaggedChange(LagWindow lag) : lag_(std::move(lag)) {}

  LagWindow lag_;
};

double momentum(double x, double b) { return x - b; }
double fraction_change(double x, double b) { return b == 0.0 ? 0.0 : (x - b) / b; }
double ratio(double x, double b) { return b == 0.0 ? 0.0 : x / b; }
double ratio_100(double x, double b) { return b == 0.0 ? 0.0 : (x / b) * 100.0; }

template <double (*Rule)(double, double)>
FactoryResult build_lagged(const Params& p) {
  return build_with<Usize>(p, &LaggedChange<Rule>::create);
}

}  // namespace

FactoryResult build_Mom(const Params& p) { return build_lagged<momentum>(p); }
FactoryResult build_Roc(const Params& p) { return build_lagged<percent_change>(p); }
FactoryResult build_Rocp(const Params& p) { return build_lagged<fraction_change>(p); }
FactoryResult build_Rocr(const Params& p) { return build_lagged<ratio>(p); }
FactoryResult build_Rocr100(const Params& p) { return build_lagged<ratio_100>(p); }

}  // namespace zk
