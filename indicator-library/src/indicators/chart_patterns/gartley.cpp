#include "chart_patterns/harmonic.hpp"

namespace zk {

// B retraces about 0.618 of XA, and D about 0.786 of it.
FactoryResult build_Gartley(const Params& p) {
  return build_xabcd_pattern<XabcdBands{{0.55, 0.7}, {0.382, 0.886}, {1.13, 1.618}, {0.74, 0.84}}>(p);
}

}  // namespace zk
