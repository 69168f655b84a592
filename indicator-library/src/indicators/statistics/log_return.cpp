#include <cmath>

#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The log return over the last N accepted closes. Only a positive close has a
// logarithm; any other is refused.
class LogReturn {
 public:
  static Result<LogReturn, IndicatorError> create(std::size_t lookback) {
    if (auto e = check_period(lookback)) return *e;
    return LogReturn(lookback);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = positive_close(ctx);
    if (!x) return std::nullopt;
    closes_.push(*x);
    if (!closes_.full()) return std::nullopt;
    return std::log(*x / closes_.oldest());
  }
  std::size_t warmup_period() const { return closes_.capacity(); }

 private:
  explicit LogReturn(std::size_t lookback) : closes_(lookback + 1) {}

  RingWindow<double> closes_;  // the close and the N before it
};

}  // namespace

FactoryResult build_LogReturn(const Params& p) { return build_with<Usize>(p, &LogReturn::create); }

}  // namespace zk
