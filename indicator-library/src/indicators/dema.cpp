/*
 * Computes the double exponential average from a two-stage EMA chain fed only with finite closes;
 * the chain's warm-up decides when the first value appears.
 */
#include "ema_chain.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The double exponential average: 2 e1 - e2.
class Dema {
 public:
  static Result<Dema, IndicatorError> create(std::size_t period) {
    // The chain checks the period itself, and its error is passed on unchanged.
    auto chain = EmaChain<2>::create(period);
    if (!chain) return chain.error();
    return Dema(*chain);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    auto e = chain_.push(*x);
    if (!e) return std::nullopt;
    // For example, e1 = 10 and e2 = 9 give 20 - 9 = 11.
    return ((*e)[0] + (*e)[0]) - (*e)[1];
  }
  std::size_t warmup_period() const { return chain_.warmup_period(); }

 private:
  explicit Dema(const EmaChain<2>& chain) : chain_(chain) {}

  EmaChain<2> chain_;
};

}  // namespace

FactoryResult build_Dema(const Params& p) { return build_with<Usize>(p, &Dema::create); }

}  // namespace zk
