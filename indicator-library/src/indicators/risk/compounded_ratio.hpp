#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "bar_context.hpp"
#include "blocks/windows.hpp"
#include "risk/drawdowns.hpp"
#include "risk/period_checks.hpp"

namespace zk {

// The kinds that set the mean of the last N returns against the drawdowns of
// their compounded equity curve, rescanning the window at every step.
// `Measure` gives the kind's message for N below 2, folds each step of the
// curve into one number (from 0), and makes the ratio from the sum of the
// returns, that number and N.
template <class Measure>
class CompoundedRatio {
 public:
  static Result<CompoundedRatio, IndicatorError> create(std::size_t period) {
    auto state = window_from(period, 2, Measure::kTooShort);
    if (!state) return state.error();
    return CompoundedRatio(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(s_.window, ctx)) return std::nullopt;
    double total = 0.0;
    double folded = 0.0;
    walk_equity_curve(s_.window, [&](double r, double p, double e) {
      total = total + r;
      folded = Measure::fold(folded, p, e);
    });
    return Measure::ratio(total, folded, static_cast<double>(s_.period));
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit CompoundedRatio(PeriodWindow state) : s_(std::move(state)) {}

  PeriodWindow s_;
};

}  // namespace zk
