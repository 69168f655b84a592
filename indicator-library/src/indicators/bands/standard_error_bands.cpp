#include "kind_builders.hpp"
#include "blocks/regression_channel.hpp"

namespace zk {

// The residual deviation over n - 2: the standard error of the fit.
FactoryResult build_StandardErrorBands(const Params& p) {
  return build_with<Usize, F64>(p, [](std::size_t period, double multiplier) {
    return RegressionChannel::create(period, multiplier, 3, "standard error bands need period >= 3", 2);
  });
}

}  // namespace zk
