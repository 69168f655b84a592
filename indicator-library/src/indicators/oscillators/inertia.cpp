#include "blocks/linear_regression.hpp"
#include "kind_builders.hpp"
#include "oscillators/rvi.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The least-squares line through the last n relative vigor values, read at
// the newest one. A repeated vigor value is fitted like any other.
class Inertia {
 public:
  static Result<Inertia, IndicatorError> create(std::size_t vigor, std::size_t regression) {
    if (vigor == 0 || regression == 0) return IndicatorError::zero_period();
    if (vigor > MAX_PERIOD) return IndicatorError::period_too_long();
    auto line = LinearRegression::create(regression);
    if (!line) return line.error();
    auto rvi = Rvi::create(vigor);
    if (!rvi) return rvi.error();
    return Inertia(std::move(*rvi), std::move(*line));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const auto v = rvi_.push(ctx.candle);
    if (!v) return std::nullopt;
    return line_.push(*v);
  }
  std::size_t warmup_period() const { return rvi_.period() + line_.period() - 1; }

 private:
  Inertia(Rvi rvi, LinearRegression line) : rvi_(std::move(rvi)), line_(std::move(line)) {}

  Rvi rvi_;
  LinearRegression line_;
};

}  // namespace

FactoryResult build_Inertia(const Params& p) { return build_with<Usize, Usize>(p, &Inertia::create); }

}  // namespace zk
