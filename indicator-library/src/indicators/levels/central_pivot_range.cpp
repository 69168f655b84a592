#include <algorithm>

#include "blocks/midpoint.hpp"
#include "blocks/typical_price.hpp"
#include "levels/latest_levels.hpp"

namespace zk {
namespace {

// The pivot point, and the band between the bar's midpoint and its
// reflection through the pivot: whichever of the two is higher is the top.
struct CentralPivotRange {
  static constexpr std::array<std::string_view, 3> kOutputs{"pivot", "tc", "bc"};

  static std::array<double, 3> of(const Candle& c) {
    const double pivot = typical_price(c);
    const double mid = price_midpoint(c.high, c.low);
    const double reflected = (pivot + pivot) - mid;
    return {pivot, std::max(reflected, mid), std::min(reflected, mid)};
  }
};

}  // namespace

FactoryResult build_CentralPivotRange(const Params& p) { return build_bar_levels<CentralPivotRange>(p); }

}  // namespace zk
