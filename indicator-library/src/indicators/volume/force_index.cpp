#include "kind_builders.hpp"
#include "volume/close_force.hpp"

namespace zk {
namespace {

// The volume times the close's change.
struct Force {
  double operator()(const Candle& c, double previous_close) const { return c.volume * (c.close - previous_close); }
};

}  // namespace

FactoryResult build_ForceIndex(const Params& p) {
  return build_with<Usize>(p, &SmoothedCloseForce<Force>::create);
}

}  // namespace zk
