/*
 * Builds the lag window only after the shared period check passes.
 */
#include "blocks/lag_window.hpp"

namespace zk {

Result<LagWindow, IndicatorError> LagWindow::create(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  return LagWindow(period);
}

}  // namespace zk
