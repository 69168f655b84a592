#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "bar_context.hpp"
#include "blocks/linear_regression.hpp"
#include "errors.hpp"
#include "indicator.hpp"
#include "result.hpp"

namespace zk {

// A kind that feeds every finite close to a window core (`Push`) and, once
// the core's window is full, gives `Read(core, close)`, or `Read(core)` for a
// reading that does not need the close. A non-finite close is refused before
// the core sees it. The moment and regression kinds are each
// one of these over their shared core.
template <class Core, auto Push, auto Read>
class CloseReading {
 public:
  static Result<CloseReading, IndicatorError> from(Result<Core, IndicatorError> core) {
    if (!core) return core.error();
    return CloseReading(std::move(*core));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    (core_.*Push)(*x);
    if (!core_.full()) return std::nullopt;
    if constexpr (std::is_invocable_v<decltype(Read), const Core&, double>) {
      return std::invoke(Read, core_, *x);
    } else {
      return std::invoke(Read, core_);
    }
  }
  std::size_t warmup_period() const { return core_.period(); }

 private:
  explicit CloseReading(Core core) : core_(std::move(core)) {}

  Core core_;
};

// The percentage distance of the close c from the value f that `Line` reads
// off the fitted line (a member or a function of LinearRegression), ((c - f) × 100) / c. A close of exactly 0 (either
// sign) has moved the line on but has no percentage: the last one is given
// again, or none before the first.
template <auto Line>
class PercentFromLine {
 public:
  static Result<PercentFromLine, IndicatorError> from(Result<LinearRegression, IndicatorError> line) {
    if (!line) return line.error();
    return PercentFromLine(std::move(*line));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto c = finite_close(ctx);
    if (!c) return std::nullopt;
    line_.take(*c);
    if (!line_.full()) return std::nullopt;
    if (*c == 0.0) return again(last_);
    return kept(last_, ((*c - std::invoke(Line, line_)) * 100.0) / *c);
  }
  std::size_t warmup_period() const { return line_.period(); }

 private:
  explicit PercentFromLine(LinearRegression line) : line_(std::move(line)) {}

  std::optional<double> last_;
  LinearRegression line_;
};

}  // namespace zk
