#include "kind_builders.hpp"

namespace zk {
namespace {

// The running total of signed trade sizes since the instance began; it never
// resets. A step without trades gives nothing and keeps the total.
class CumulativeVolumeDelta {
 public:
  std::optional<double> update(const BarContext& ctx) {
    if (ctx.trades.empty()) return std::nullopt;
    for (const TradePrint& t : ctx.trades) total_ = total_ + t.signed_size();
    return total_;
  }
  std::size_t warmup_period() const { return 1; }

 private:
  double total_ = 0.0;
};

}  // namespace

FactoryResult build_CumulativeVolumeDelta(const Params& p) {
  return p.finish(Result<CumulativeVolumeDelta, IndicatorError>(CumulativeVolumeDelta{}));
}

}  // namespace zk
