/*
 * Feeds each finite close through three chained exponential stages and, once the chain yields
 * values, combines them; invalid closes produce nothing.
 */
#include "ema_chain.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The triple exponential average: 3 e1 - 3 e2 + e3.
class Tema {
 public:
  static Result<Tema, IndicatorError> create(std::size_t period) {
    auto chain = EmaChain<3>::create(period);
    if (!chain) return chain.error();
    return Tema(*chain);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    auto e = chain_.push(*x);
    if (!e) return std::nullopt;
    // For a steady input x every stage equals x, and 3x - 3x + x returns x.
    return (((*e)[0] * 3.0) - ((*e)[1] * 3.0)) + (*e)[2];
  }
  std::size_t warmup_period() const { return chain_.warmup_period(); }

 private:
  explicit Tema(const EmaChain<3>& chain) : chain_(chain) {}

  EmaChain<3> chain_;
};

}  // namespace

FactoryResult build_Tema(const Params& p) { return build_with<Usize>(p, &Tema::create); }

}  // namespace zk
