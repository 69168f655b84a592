#include "ema_chain.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The generalised double exponential average with volume factor v:
// e1 (1 + v) - e2 v; v = 1 is `Dema`, v = 0 the first stage alone.
class GeneralizedDema {
 public:
  static Result<GeneralizedDema, IndicatorError> create(std::size_t period, double volume_factor) {
    auto chain = EmaChain<2>::create(period);
    if (!chain) return chain.error();
    if (!(volume_factor >= 0.0 && volume_factor <= 1.0)) {
      return IndicatorError::invalid_period("GD volume factor must be a finite value in [0.0, 1.0]");
    }
    return GeneralizedDema(*chain, volume_factor);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    auto e = chain_.push(*x);
    if (!e) return std::nullopt;
    return ((*e)[0] * (1.0 + v_)) - ((*e)[1] * v_);
  }
  std::size_t warmup_period() const { return chain_.warmup_period(); }

 private:
  GeneralizedDema(const EmaChain<2>& chain, double v) : chain_(chain), v_(v) {}

  EmaChain<2> chain_;
  double v_;
};

}  // namespace

FactoryResult build_GeneralizedDema(const Params& p) {
  return build_with<Usize, F64>(p, &GeneralizedDema::create);
}

}  // namespace zk
