#include "transforms/equivolume.hpp"

namespace zk {
namespace {

// The signed body, close - open, drawn as wide as the bar's relative volume.
struct SignedBody {
  static constexpr std::array<std::string_view, 2> kOutputs{"body", "width"};
  static double of(const Candle& c) { return c.close - c.open; }
};

}  // namespace

FactoryResult build_CandleVolume(const Params& p) { return build_volume_width_bar<SignedBody>(p); }

}  // namespace zk
