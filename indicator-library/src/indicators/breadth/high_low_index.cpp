#include "breadth/breadth_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The percentage of new extremes that are new highs (0 when there are none),
// averaged over the last N cross-sections.
double new_high_percent(const BreadthTerms& t) {
  const double extremes = t.new_highs + t.new_lows == 0 ? 1.0 : t.highs() + t.lows();
  return (t.highs() * 100.0) / extremes;
}

}  // namespace

FactoryResult build_HighLowIndex(const Params& p) { return build_smoothed_section<&new_high_percent>(p); }

}  // namespace zk
