#include <cmath>

#include "kind_builders.hpp"
#include "risk/period_checks.hpp"
#include "risk/sharpe_ratio.hpp"

namespace zk {
namespace {

// The Sharpe ratio rescaled to a benchmark's volatility and shifted back by
// the risk-free rate: a return figure comparable with the benchmark's.
class M2Measure {
 public:
  static Result<M2Measure, IndicatorError> create(std::size_t period, double risk_free, double benchmark_stddev) {
    if (auto e = check_period_from(period, 2, "m2 measure needs period >= 2")) return *e;
    if (!std::isfinite(risk_free) || !finite_non_negative(benchmark_stddev)) {
      return IndicatorError::invalid_parameter(
          "risk_free must be finite and benchmark_stddev finite and non-negative");
    }
    auto sharpe = SharpeRatio::create(period, risk_free);
    if (!sharpe) return sharpe.error();
    return M2Measure(std::move(*sharpe), benchmark_stddev);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!sharpe_.take(ctx)) return std::nullopt;
    // A window without spread gives 0, not the risk-free rate.
    auto ratio = sharpe_.excess_ratio();
    if (!ratio) return 0.0;
    return *ratio * benchmark_stddev_ + sharpe_.risk_free();
  }
  std::size_t warmup_period() const { return sharpe_.warmup_period(); }

 private:
  M2Measure(SharpeRatio sharpe, double benchmark_stddev)
      : sharpe_(std::move(sharpe)), benchmark_stddev_(benchmark_stddev) {}

  SharpeRatio sharpe_;
  double benchmark_stddev_;
};

}  // namespace

FactoryResult build_M2Measure(const Params& p) { return build_with<Usize, F64, F64>(p, &M2Measure::create); }

}  // namespace zk
