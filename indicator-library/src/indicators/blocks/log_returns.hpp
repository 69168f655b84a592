#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include "blocks/rolling_sum.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The log return of successive prices, ln(price / previous price) with the
// quotient formed first: the close-to-close volatility kinds feed it their
// closes, `AmihudIlliquidity` its trade prices. The first price only becomes
// the previous one. The owner passes only the prices it accepts (finite and
// above zero), so a refused price never becomes the previous one.
class LogReturns {
 public:
  std::optional<double> next(double price) {
    double r = 0.0;
    if (!next(price, r)) return std::nullopt;
    return r;
  }
  // As next(price), the return given through r (false for the first
  // price). On a chain of arithmetic the value then stays in a register: GCC
  // carries an optional's value across the join of its two returns through
  // a general register or the stack.
  bool next(double price, double& r) {
    const std::optional<double> previous = previous_;
    previous_ = price;
    if (!previous) return false;
    r = std::log(price / *previous);
    return true;
  }

 private:
  std::optional<double> previous_;
};

// Log returns of successive prices and a RollingSum of N terms the owner
// derives from them, one term per return: the state of `RealizedVolatility`
// (squared returns of closes) and of `AmihudIlliquidity` (one term per trade).
struct ReturnSumWindow {
  LogReturns returns;
  RollingSum terms;

  // Checks N (zero, then the MAX_PERIOD bound) and reserves the window.
  static Result<ReturnSumWindow, IndicatorError> create(std::size_t period) {
    auto terms = RollingSum::create(period);
    if (!terms) return terms.error();
    return ReturnSumWindow{LogReturns{}, std::move(*terms)};
  }
};

}  // namespace zk
