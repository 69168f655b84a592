#include "levels/latest_levels.hpp"

namespace zk {
namespace {

// Pivots around a point that counts the close twice.
struct WoodiePivots {
  static constexpr std::array<std::string_view, 5> kOutputs{"pp", "r1", "r2", "s1", "s2"};

  static std::array<double, 5> of(const Candle& c) {
    const double range = c.high - c.low;
    const double pp = ((c.close + c.close) + (c.low + c.high)) * 0.25;
    return {pp, (pp + pp) - c.low, range + pp, (pp + pp) - c.high, pp - range};
  }
};

}  // namespace

FactoryResult build_WoodiePivots(const Params& p) { return build_bar_levels<WoodiePivots>(p); }

}  // namespace zk
