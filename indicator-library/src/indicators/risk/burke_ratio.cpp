#include <cmath>
#include <string_view>

#include "kind_builders.hpp"
#include "risk/compounded_ratio.hpp"

namespace zk {
namespace {

// The mean return over the root of the summed squared drawdowns of the
// compounded curve (the sum, not its mean).
struct Burke {
  static constexpr std::string_view kTooShort = "burke ratio needs period >= 2";
  static double fold(double squares, double p, double e) {
    const double d = (p - e) / p;
    return squares + d * d;
  }
  static double ratio(double total, double squares, double n) {
    return squares > 0.0 ? (total / n) / std::sqrt(squares) : 0.0;
  }
};

}  // namespace

FactoryResult build_BurkeRatio(const Params& p) { return build_with<Usize>(p, &CompoundedRatio<Burke>::create); }

}  // namespace zk
