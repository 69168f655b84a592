#include "blocks/demark_sum.hpp"
#include "levels/latest_levels.hpp"

namespace zk {
namespace {

// One resistance and one support from a sum that weights the end of the
// range the bar moved toward: the low twice on a falling bar, the high twice
// on a rising one, the close twice on a bar that closes where it opened.
struct DemarkPivots {
  static constexpr std::array<std::string_view, 3> kOutputs{"pp", "r1", "s1"};

  static std::array<double, 3> of(const Candle& c) {
    const double x = demark_sum(c);
    return {0.25 * x, 0.5 * x - c.low, 0.5 * x - c.high};
  }
};

}  // namespace

FactoryResult build_DemarkPivots(const Params& p) { return build_bar_levels<DemarkPivots>(p); }

}  // namespace zk
