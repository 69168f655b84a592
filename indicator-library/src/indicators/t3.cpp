#include "ema_chain.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Six chained exponential stages combined with the volume factor v as
// c1 e6 + c2 e5 + c3 e4 + c4 e3, where c1 = -v³, c2 = 3v² + 3v³,
// c3 = -6v² - 3v - 3v³ and c4 = 1 + 3v + 3v² + v³ (summing to 1).
class T3 {
 public:
  static Result<T3, IndicatorError> create(std::size_t period, double volume_factor) {
    auto chain = EmaChain<6>::create(period);
    if (!chain) return chain.error();
    if (!(volume_factor >= 0.0 && volume_factor <= 1.0)) {
      return IndicatorError::invalid_period("T3 volume factor must be a finite value in [0.0, 1.0]");
    }
    return T3(*chain, volume_factor);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    auto e = chain_.push(*x);
    if (!e) return std::nullopt;
    double s = (c1_ * (*e)[5]) + (c2_ * (*e)[4]);
    s = s + (c3_ * (*e)[3]);
    return (c4_ * (*e)[2]) + s;
  }
  std::size_t warmup_period() const { return chain_.warmup_period(); }

 private:
  T3(const EmaChain<6>& chain, double v) : chain_(chain) {
    const double p2 = v * v;
    const double p3 = v * p2;
    c1_ = -p3;
    c2_ = (p2 * 3.0) + (p3 * 3.0);
    c3_ = ((p2 * -6.0) - (3.0 * v)) - (p3 * 3.0);
    c4_ = (((3.0 * v) + 1.0) + p3) + (p2 * 3.0);
  }

  EmaChain<6> chain_;
  double c1_, c2_, c3_, c4_;
};

}  // namespace

FactoryResult build_T3(const Params& p) { return build_with<Usize, F64>(p, &T3::create); }

}  // namespace zk
