#include "kind_builders.hpp"
#include "volume/close_force.hpp"

namespace zk {
namespace {

// The close's relative change times the volume, widened by the bar's range
// relative to the previous close; 0 after a close of 0, which has no relative
// change.
struct Demand {
  double operator()(const Candle& c, double pc) const {
    if (pc == 0.0) return 0.0;
    return (((c.close - pc) / pc) * c.volume) * (1.0 + (c.high - c.low) / pc);
  }
};

}  // namespace

FactoryResult build_DemandIndex(const Params& p) {
  return build_with<Usize>(p, &SmoothedCloseForce<Demand>::create);
}

}  // namespace zk
