#include "blocks/linear_regression.hpp"
#include "kind_builders.hpp"

namespace zk {

// The least-squares block fed with closes: the fitted line at the newest bar.
FactoryResult build_LinearRegression(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) { return LinearRegression::create(period); });
}

}  // namespace zk
