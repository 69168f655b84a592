#include "blocks/ema_chain.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The triple exponential average, 3 e1 - 3 e2 + e3.
struct TemaValue {
  double operator()(const std::array<double, 3>& e) const { return ((e[0] * 3.0) - (e[1] * 3.0)) + e[2]; }
};

}  // namespace

FactoryResult build_Tema(const Params& p) {
  return build_with<Usize>(p, [](std::size_t n) { return ChainedAverage<3, TemaValue>::create(n, {}); });
}

}  // namespace zk
