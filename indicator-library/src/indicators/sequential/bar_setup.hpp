#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "kind_builders.hpp"
#include "validation.hpp"

// The frame of the TD bar setups: the current bar judged against the last K
// valid bars (K = 1, or 2 for `TdTrap`), giving +1 for a buy signal, -1 for a
// sell signal and 0 otherwise.
namespace zk {

// `Rule` takes the kept bars, newest first, then the current bar: (previous,
// current) for K = 1, (previous, the one before, current) for K = 2. Nothing
// until K bars are kept; a refused candle is skipped, so the next valid bar
// is judged against the last valid ones.
template <std::size_t K, auto Rule>
class BarSetup {
  static_assert(K == 1 || K == 2);

 public:
  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    std::optional<double> value;
    if (held_ == K) {
      if constexpr (K == 1) value = Rule(kept_[0], c);
      else value = Rule(kept_[0], kept_[1], c);
    } else {
      ++held_;
    }
    for (std::size_t i = K - 1; i > 0; --i) kept_[i] = kept_[i - 1];
    kept_[0] = c;
    return value;
  }
  std::size_t warmup_period() const { return K + 1; }

 private:
  std::array<Candle, K> kept_{};
  std::size_t held_ = 0;
};

// The recipe of every bar setup: no parameters (any given are ignored), no
// checks.
template <std::size_t K, auto Rule>
FactoryResult build_bar_setup(const Params& p) {
  return p.finish(Result<BarSetup<K, Rule>, IndicatorError>(BarSetup<K, Rule>{}));
}

// +1 when `buy` holds, -1 when `sell` does, else 0.
inline double bar_signal(bool buy, bool sell) { return buy ? 1.0 : sell ? -1.0 : 0.0; }

}  // namespace zk
