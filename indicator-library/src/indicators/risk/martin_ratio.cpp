#include <cmath>
#include <string_view>

#include "kind_builders.hpp"
#include "risk/compounded_ratio.hpp"

namespace zk {
namespace {

// The mean return over the ulcer index of the compounded curve: the root
// mean square of its percentage drawdowns.
struct Martin {
  static constexpr std::string_view kTooShort = "martin ratio needs period >= 2";
  static double fold(double squares, double p, double e) {
    const double d = ((p - e) * 100.0) / p;
    return squares + d * d;
  }
  static double ratio(double total, double squares, double n) {
    const double u = squares / n;
    return u > 0.0 ? (total / n) / std::sqrt(u) : 0.0;
  }
};

}  // namespace

FactoryResult build_MartinRatio(const Params& p) {
  return build_with<Usize>(p, &CompoundedRatio<Martin>::create);
}

}  // namespace zk
