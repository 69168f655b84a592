#include "blocks/typical_price.hpp"
#include "levels/latest_levels.hpp"

namespace zk {
namespace {

// Levels at 0.382, 0.618 and 1 times the bar's range either side of its
// typical price.
struct FibonacciPivots {
  static constexpr std::array<std::string_view, 7> kOutputs{"pp", "r1", "r2", "r3", "s1", "s2", "s3"};

  static std::array<double, 7> of(const Candle& c) {
    const double range = c.high - c.low;
    const double pp = typical_price(c);
    return {pp,           0.382 * range + pp, 0.618 * range + pp, range + pp,
            pp - 0.382 * range, pp - 0.618 * range, pp - range};
  }
};

}  // namespace

FactoryResult build_FibonacciPivots(const Params& p) { return build_bar_levels<FibonacciPivots>(p); }

}  // namespace zk
