#include <string_view>

#include "kind_builders.hpp"
#include "risk/compounded_ratio.hpp"

namespace zk {
namespace {

// The mean return over the mean drawdown of the compounded curve.
struct Sterling {
  static constexpr std::string_view kTooShort = "sterling ratio needs period >= 2";
  static double fold(double drawdowns, double p, double e) { return drawdowns + (p - e) / p; }
  static double ratio(double total, double drawdowns, double n) {
    const double mean_drawdown = drawdowns / n;
    return mean_drawdown > 0.0 ? (total / n) / mean_drawdown : 0.0;
  }
};

}  // namespace

FactoryResult build_SterlingRatio(const Params& p) {
  return build_with<Usize>(p, &CompoundedRatio<Sterling>::create);
}

}  // namespace zk
