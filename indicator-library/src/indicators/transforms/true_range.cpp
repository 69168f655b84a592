#include "averages/atr.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The true range of each valid bar against the close of the valid bar before
// it; the first bar has none and gives its plain range.
class TrueRange {
 public:
  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const double tr = true_range(c, previous_close_);
    previous_close_ = c.close;
    return tr;
  }
  std::size_t warmup_period() const { return 1; }

 private:
  std::optional<double> previous_close_;
};

}  // namespace

// No parameters (any given are ignored), no checks.
FactoryResult build_TrueRange(const Params& p) {
  return p.finish(Result<TrueRange, IndicatorError>(TrueRange{}));
}

}  // namespace zk
