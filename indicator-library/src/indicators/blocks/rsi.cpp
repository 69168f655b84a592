/*
 * Makes an Rsi once check_period accepts its length.
 */
#include "blocks/rsi.hpp"

namespace zk {

Result<Rsi, IndicatorError> Rsi::create(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  return Rsi(period);
}

}  // namespace zk
