#pragma once

#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

#include "bar_context.hpp"
#include "blocks/recent_values.hpp"
#include "params.hpp"
#include "records.hpp"
#include "validation.hpp"

namespace zk {

namespace detail {
template <class F>
struct BarRuleArity;
template <class... Bars>
struct BarRuleArity<double (*)(Bars...)> : std::integral_constant<std::size_t, sizeof...(Bars)> {
  static_assert((std::is_same_v<Bars, const Candle&> && ...), "a bar rule takes its bars as const Candle&");
};
}  // namespace detail

// The frame of a kind that judges the current bar together with the valid
// bars just before it: the candlestick patterns, and any parameterless bar
// rule of the same shape (the DeMark bar setups). `Rule` is a function of N
// candles, the oldest first and the current bar last, giving the step's value.
//
// A candle that fails the candle check gives nothing and moves no kept bar.
// Every valid candle is kept, whether or not the rule could be judged yet, so
// the rule always sees the N most recent valid bars; until N - 1 earlier bars
// are held there is no value. Nothing else is remembered between steps.
template <auto Rule>
class CandlePattern {
  static constexpr std::size_t kBars = detail::BarRuleArity<decltype(Rule)>::value;
  static_assert(kBars >= 1);
  static constexpr std::size_t kKept = kBars - 1;

 public:
  std::optional<double> update(const BarContext& ctx) {
    const Candle& bar = ctx.candle;
    if (validate_candle(bar)) return std::nullopt;
    if constexpr (kKept == 0) {
      return Rule(bar);
    } else {
      // The rule reads only its arguments, so judging the kept bars in place
      // before the shift sees exactly what copies taken before it would.
      if (!kept_.full()) {
        kept_.push(bar);
        return std::nullopt;
      }
      const double value = judge(bar, std::make_index_sequence<kKept>{});
      kept_.push(bar);
      return value;
    }
  }
  std::size_t warmup_period() const { return kBars; }

 private:
  struct NoBars {};

  // kept_[0] is the previous bar, so bar 1 (the oldest) is kept_[kKept - 1].
  template <std::size_t... I>
  double judge(const Candle& current, std::index_sequence<I...>) const {
    return Rule(kept_[kKept - 1 - I]..., current);
  }

  [[no_unique_address]] std::conditional_t<kKept == 0, NoBars, RecentValues<(kKept > 0 ? kKept : 1), Candle>> kept_;
};

// The recipe of a parameterless bar rule: nothing to read (surplus parameters
// are ignored), nothing to check, every kept bar absent.
template <auto Rule>
FactoryResult build_pattern(const Params& p) {
  return p.finish(Result<CandlePattern<Rule>, IndicatorError>(CandlePattern<Rule>{}));
}

}  // namespace zk
