#include <cmath>

#include "blocks/lag_window.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The log return over the last N accepted closes. Only a positive close has a
// logarithm; any other is refused.
class LogReturn {
 public:
  static Result<LogReturn, IndicatorError> create(std::size_t lookback) {
    auto closes = LagWindow::create(lookback);
    if (!closes) return closes.error();
    return LogReturn(std::move(*closes));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = positive_close(ctx);
    if (!x) return std::nullopt;
    auto back = closes_.push(*x);
    if (!back) return std::nullopt;
    return std::log(*x / *back);
  }
  std::size_t warmup_period() const { return closes_.warmup_period(); }

 private:
  explicit LogReturn(LagWindow closes) : closes_(std::move(closes)) {}

  LagWindow closes_;  // the close and the N before it
};

}  // namespace

FactoryResult build_LogReturn(const Params& p) { return build_with<Usize>(p, &LogReturn::create); }

}  // namespace zk
