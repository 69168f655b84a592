/*
 * Builds the McClellan oscillator kind from a fresh, unseeded instance, reading no parameters.
 */
#include "breadth/mcclellan_oscillator.hpp"

#include "kind_builders.hpp"

namespace zk {

FactoryResult build_McClellanOscillator(const Params& p) {
  return p.finish(Result<McClellanOscillator, IndicatorError>(McClellanOscillator{}));
}

}  // namespace zk
