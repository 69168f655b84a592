#include "kind_builders.hpp"
#include "microstructure/depth_imbalance.hpp"

namespace zk {

// The imbalance of the best bid size against the best ask size.
FactoryResult build_OrderBookImbalanceTop1(const Params& p) {
  return p.finish(Result<DepthImbalance, IndicatorError>(DepthImbalance(1)));
}

}  // namespace zk
