#include "blocks/close_filter.hpp"
#include "blocks/ehlers_filters.hpp"
#include "kind_builders.hpp"

namespace zk {

// The band-pass of the closes around period P with the relative bandwidth b
// (band angle 4π b). Any b in (0, 1) is taken whatever P is; for P of 7 and
// less some of them diverge.
FactoryResult build_BandpassFilter(const Params& p) {
  return build_with<Usize, F64>(
      p, [](std::size_t period, double bandwidth) -> Result<CloseFilter<BandpassStage>, IndicatorError> {
        if (auto e = check_period(period)) return *e;
        if (!(bandwidth > 0.0 && bandwidth < 1.0)) {
          return IndicatorError::invalid_parameter("bandpass bandwidth must be in (0, 1)");
        }
        return CloseFilter(BandpassStage(period, 12.566370614359172 * bandwidth));
      });
}

}  // namespace zk
