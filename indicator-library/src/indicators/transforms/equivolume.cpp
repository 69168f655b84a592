#include "transforms/equivolume.hpp"

namespace zk {
namespace {

// The range, high - low, drawn as wide as the bar's relative volume.
struct RangeHeight {
  static constexpr std::array<std::string_view, 2> kOutputs{"height", "width"};
  static double of(const Candle& c) { return c.high - c.low; }
};

}  // namespace

FactoryResult build_Equivolume(const Params& p) { return build_volume_width_bar<RangeHeight>(p); }

}  // namespace zk
