/*
 * Registers the awesome oscillator kind, built from two size parameters, fast then slow.
 */
#include "oscillators/awesome_oscillator.hpp"

#include "kind_builders.hpp"

namespace zk {

FactoryResult build_AwesomeOscillator(const Params& p) {
  return build_with<Usize, Usize>(p, &AwesomeOscillator::create);
}

}  // namespace zk
