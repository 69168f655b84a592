#include "kind_builders.hpp"
#include "microstructure/depth_imbalance.hpp"

namespace zk {

// The imbalance of the first n levels of each side; the level count is
// checked like a window length.
FactoryResult build_OrderBookImbalanceTopN(const Params& p) {
  return build_with<Usize>(p, [](std::size_t levels) -> Result<DepthImbalance, IndicatorError> {
    if (auto e = check_period(levels)) return *e;
    return DepthImbalance(levels);
  });
}

}  // namespace zk
