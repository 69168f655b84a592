#include <algorithm>

#include "blocks/rsi.hpp"
#include "blocks/window_extreme.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Where the RSI stands within the range of its last s values, on 0 to 100;
// 50 while that range is empty.
class StochRsi {
 public:
  // Both lengths against zero, then the RSI's checks, then the window's bound.
  static Result<StochRsi, IndicatorError> create(std::size_t rsi_period, std::size_t window) {
    if (rsi_period == 0 || window == 0) return IndicatorError::zero_period();
    auto rsi = Rsi::create(rsi_period);
    if (!rsi) return rsi.error();
    if (window > MAX_PERIOD) return IndicatorError::period_too_long();
    return StochRsi(*rsi, window);
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto r = rsi_.update(ctx);
    if (!r) return std::nullopt;
    recent_.push(*r);
    if (!recent_.full()) return std::nullopt;
    const double hi = recent_.extremes().highest;
    const double lo = recent_.extremes().lowest;
    if (hi - lo == 0.0) return 50.0;
    // The quotient can round a unit past 100 when r is the window's highest.
    return std::min(100.0, ((*r - lo) * 100.0) / (hi - lo));
  }
  std::size_t warmup_period() const { return rsi_.period() + recent_.period(); }

 private:
  StochRsi(const Rsi& rsi, std::size_t window) : rsi_(rsi), recent_(window) {}

  Rsi rsi_;
  WindowRange<> recent_;  // the last s RSI values
};

}  // namespace

FactoryResult build_StochRsi(const Params& p) { return build_with<Usize, Usize>(p, &StochRsi::create); }

}  // namespace zk
