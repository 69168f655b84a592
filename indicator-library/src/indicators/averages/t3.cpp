#include "blocks/ema_chain.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Six chained stages combined with the volume factor v as
// c1 e6 + c2 e5 + c3 e4 + c4 e3, where c1 = -v³, c2 = 3v² + 3v³,
// c3 = -6v² - 3v - 3v³ and c4 = 1 + 3v + 3v² + v³ (summing to 1).
struct T3Value {
  double c1, c2, c3, c4;

  explicit T3Value(double v) {
    const double p2 = v * v;
    const double p3 = v * p2;
    c1 = -p3;
    c2 = (p2 * 3.0) + (p3 * 3.0);
    c3 = ((p2 * -6.0) - (3.0 * v)) - (p3 * 3.0);
    c4 = (((3.0 * v) + 1.0) + p3) + (p2 * 3.0);
  }
  double operator()(const std::array<double, 6>& e) const {
    double s = (c1 * e[5]) + (c2 * e[4]);
    s = s + (c3 * e[3]);
    return (c4 * e[2]) + s;
  }
};

using T3 = ChainedAverage<6, T3Value>;

// The period first, then the volume factor.
Result<T3, IndicatorError> create(std::size_t period, double v) {
  auto kind = T3::create(period, T3Value(v));
  if (kind && !(v >= 0.0 && v <= 1.0)) {
    return IndicatorError::invalid_period("T3 volume factor must be a finite value in [0.0, 1.0]");
  }
  return kind;
}

}  // namespace

FactoryResult build_T3(const Params& p) { return build_with<Usize, F64>(p, &create); }

}  // namespace zk
