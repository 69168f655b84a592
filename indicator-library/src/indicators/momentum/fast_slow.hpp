#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "averages/ema.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The first checks of the kinds that compare a fast and a slow average: every
// length against zero (the others with them), then the fast length strictly
// below the slow one, with the kind's own message. The MAX_PERIOD bounds come
// after, when the kind makes its stages.
inline std::optional<IndicatorError> check_fast_slow(std::size_t fast, std::size_t slow, std::string_view order,
                                                     std::initializer_list<std::size_t> others = {}) {
  bool zero = fast == 0 || slow == 0;
  for (std::size_t n : others) zero = zero || n == 0;
  if (zero) return IndicatorError::zero_period();
  if (fast >= slow) return IndicatorError::invalid_period(order);
  return std::nullopt;
}

struct FastSlow {
  double fast;
  double slow;
};

// A fast and a slow exponential stage over one series. Both take every input,
// so each seeds on its own from the first input: the fast one gives values
// before the slow one does.
class EmaPair {
 public:
  // Makes the fast stage, then the slow one (each checks its length against
  // MAX_PERIOD); the owner has made its zero and order checks.
  static Result<EmaPair, IndicatorError> create(std::size_t fast, std::size_t slow) {
    auto f = Ema::create(fast);
    if (!f) return f.error();
    auto s = Ema::create(slow);
    if (!s) return s.error();
    return EmaPair(*f, *s);
  }

  // Both values once both stages have one.
  std::optional<FastSlow> push(double x) {
    const auto f = fast_.push(x);
    const auto s = slow_.push(x);
    if (!f || !s) return std::nullopt;
    return FastSlow{*f, *s};
  }

  std::size_t slow_period() const { return slow_.period(); }

 private:
  EmaPair(const Ema& fast, const Ema& slow) : fast_(fast), slow_(slow) {}

  Ema fast_;
  Ema slow_;
};

}  // namespace zk
