/*
 * Keeps a running total of the McClellan oscillator from 0; a step without a cross-section gives
 * nothing and adds nothing.
 */
#include "breadth/mcclellan_oscillator.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The McClellan oscillator summed over the whole series.
class McClellanSummationIndex {
 public:
  std::optional<double> update(const BarContext& ctx) {
    const auto oscillator = oscillator_.update(ctx);
    if (!oscillator) return std::nullopt;
    // The first cross-section adds 0, as both averages seed to the same r.
    total_ = *oscillator + total_;
    return total_;
  }
  std::size_t warmup_period() const { return 1; }

 private:
  McClellanOscillator oscillator_;
  double total_ = 0.0;
};

}  // namespace

FactoryResult build_McClellanSummationIndex(const Params& p) {
  return p.finish(Result<McClellanSummationIndex, IndicatorError>(McClellanSummationIndex{}));
}

}  // namespace zk
