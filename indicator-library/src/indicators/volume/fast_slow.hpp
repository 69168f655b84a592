#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The lengths of the kinds that set a fast average against a slow one: either
// length 0 first, then a fast length not below the slow one (with the kind's
// own message), then the MAX_PERIOD bound of the fast length and of the slow.
constexpr std::optional<IndicatorError> check_fast_slow(std::size_t fast, std::size_t slow,
                                                        std::string_view not_faster) {
  if (fast == 0 || slow == 0) return IndicatorError::zero_period();
  if (fast >= slow) return IndicatorError::invalid_period(not_faster);
  if (auto e = check_period(fast)) return e;
  return check_period(slow);
}

// A fast and a slow average of one input (`Stage` is `Ema` or `Sma`): the
// state of `ChaikinOscillator`, `Kvo` and `VolumeOscillator`.
template <class Stage>
class FastSlow {
 public:
  struct Values {
    double fast;
    double slow;
  };

  static Result<FastSlow, IndicatorError> create(std::size_t fast, std::size_t slow, std::string_view not_faster) {
    if (auto e = check_fast_slow(fast, slow, not_faster)) return *e;
    // Both lengths have passed the stages' own checks.
    return FastSlow(*Stage::create(fast), *Stage::create(slow));
  }

  // Feeds x to the fast average, then to the slow one, always both; gives the
  // two once both have a value.
  std::optional<Values> push(double x) {
    const auto f = fast_.push(x);
    const auto s = slow_.push(x);
    if (!f || !s) return std::nullopt;
    return Values{*f, *s};
  }

  std::size_t slow_period() const { return slow_.period(); }

 private:
  FastSlow(Stage fast, Stage slow) : fast_(std::move(fast)), slow_(std::move(slow)) {}

  Stage fast_;
  Stage slow_;
};

}  // namespace zk
