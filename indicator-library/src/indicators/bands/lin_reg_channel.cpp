#include "kind_builders.hpp"
#include "blocks/regression_channel.hpp"

namespace zk {

// The residual deviation over n: the root-mean-square distance of the closes
// from the fitted line.
FactoryResult build_LinRegChannel(const Params& p) {
  return build_with<Usize, F64>(p, [](std::size_t period, double multiplier) {
    return RegressionChannel::create(period, multiplier, 2, "linear regression channel needs period >= 2", 0);
  });
}

}  // namespace zk
