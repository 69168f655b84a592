/*
 * Derives one candle's classic pivot levels, its typical price as pp with three resistances above
 * and three supports below, in the order kOutputs names them.
 */
#include "blocks/typical_price.hpp"
#include "levels/latest_levels.hpp"

namespace zk {
namespace {

// Three resistances and three supports around the bar's typical price.
struct ClassicPivots {
  static constexpr std::array<std::string_view, 7> kOutputs{"pp", "r1", "r2", "r3", "s1", "s2", "s3"};

  static std::array<double, 7> of(const Candle& c) {
    const double range = c.high - c.low;
    const double pp = typical_price(c);
    const double above_low = pp - c.low;
    const double below_high = c.high - pp;
    // With high 12, low 8 and pp 10, r1 to r3 are 12, 14 and 16, and s1 to s3 are 8, 6 and 4.
    return {pp,
            (pp + pp) - c.low,
            range + pp,
            (above_low + above_low) + c.high,
            (pp + pp) - c.high,
            pp - range,
            c.low - (below_high + below_high)};
  }
};

}  // namespace

FactoryResult build_ClassicPivots(const Params& p) { return build_bar_levels<ClassicPivots>(p); }

}  // namespace zk
