#pragma once

#include <cstddef>
#include <optional>

#include "bar_context.hpp"
#include "params.hpp"
#include "records.hpp"

namespace zk {

// The frame of a derivatives kind that is one formula of the step's tick and
// keeps nothing between steps. A step without a tick gives nothing; the candle
// is never looked at, so a candle the candle kinds refuse does not matter here.
template <auto Formula>
class TickFormula {
 public:
  std::optional<double> update(const BarContext& ctx) const {
    if (ctx.derivs == nullptr) return std::nullopt;
    return Formula(*ctx.derivs);
  }
  std::size_t warmup_period() const { return 1; }
};

// The recipe of such a kind: nothing to read (surplus parameters are ignored)
// and nothing to check.
template <auto Formula>
FactoryResult build_tick_formula(const Params& p) {
  return p.finish(Result<TickFormula<Formula>, IndicatorError>(TickFormula<Formula>{}));
}

}  // namespace zk
