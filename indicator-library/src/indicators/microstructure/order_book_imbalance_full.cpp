#include "kind_builders.hpp"
#include "microstructure/depth_imbalance.hpp"

namespace zk {

// The imbalance of the whole bid depth against the whole ask depth.
FactoryResult build_OrderBookImbalanceFull(const Params& p) {
  return p.finish(Result<DepthImbalance, IndicatorError>(DepthImbalance(kEveryLevel)));
}

}  // namespace zk
