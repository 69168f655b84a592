#include "averages/ema.hpp"
#include "blocks/ema_chain.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The one-bar percentage change of a triple exponential average of the closes
// (0 from a previous average of exactly 0). A first or second stage value that
// is not finite is not passed on; the third stage's value is taken as it is.
class Trix {
 public:
  static Result<Trix, IndicatorError> create(std::size_t period) {
    auto first_two = EmaChain<2>::create(period);
    if (!first_two) return first_two.error();
    return Trix(*first_two, *Ema::create(period));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    const auto e = first_two_.push(*x);
    if (!e) return std::nullopt;
    const auto e3 = third_.push((*e)[1]);
    if (!e3) return std::nullopt;
    const std::optional<double> before = previous_;
    previous_ = *e3;
    if (!before) return std::nullopt;
    if (*before == 0.0) return 0.0;
    return ((*e3 - *before) * 100.0) / *before;
  }
  std::size_t warmup_period() const { return 3 * third_.period() - 1; }

 private:
  Trix(const EmaChain<2>& first_two, const Ema& third) : first_two_(first_two), third_(third) {}

  EmaChain<2> first_two_;
  Ema third_;
  std::optional<double> previous_;  // the third stage's last value
};

}  // namespace

FactoryResult build_Trix(const Params& p) { return build_with<Usize>(p, &Trix::create); }

}  // namespace zk
