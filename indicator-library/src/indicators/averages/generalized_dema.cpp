#include "blocks/ema_chain.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The generalised double exponential average with volume factor v,
// e1 (1 + v) - e2 v: v = 1 is Dema, v = 0 the first stage alone.
struct GeneralizedDemaValue {
  double v;
  double operator()(const std::array<double, 2>& e) const { return (e[0] * (1.0 + v)) - (e[1] * v); }
};

using GeneralizedDema = ChainedAverage<2, GeneralizedDemaValue>;

// The period first, then the volume factor.
Result<GeneralizedDema, IndicatorError> create(std::size_t period, double v) {
  auto kind = GeneralizedDema::create(period, GeneralizedDemaValue{v});
  if (kind && !(v >= 0.0 && v <= 1.0)) {
    return IndicatorError::invalid_period("GD volume factor must be a finite value in [0.0, 1.0]");
  }
  return kind;
}

}  // namespace

FactoryResult build_GeneralizedDema(const Params& p) { return build_with<Usize, F64>(p, &create); }

}  // namespace zk
