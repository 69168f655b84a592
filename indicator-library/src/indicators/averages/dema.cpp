#include "blocks/ema_chain.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The double exponential average, 2 e1 - e2.
struct DemaValue {
  double operator()(const std::array<double, 2>& e) const { return (e[0] + e[0]) - e[1]; }
};

}  // namespace

FactoryResult build_Dema(const Params& p) {
  return build_with<Usize>(p, [](std::size_t n) { return ChainedAverage<2, DemaValue>::create(n, {}); });
}

}  // namespace zk
