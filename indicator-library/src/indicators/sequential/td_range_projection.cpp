#include <array>
#include <span>
#include <string_view>

#include "blocks/demark_sum.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The next bar's projected high and low from the current bar: a weighted sum
// X that leans toward the low after a down bar and toward the high after an
// up bar, halved and measured from the other end of the range.
class TdRangeProjection {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"high", "low"};

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const double x = demark_sum(c);
    const double half = x * 0.5;
    high_ = half - c.low;
    low_ = half - c.high;
    return high_;
  }
  std::size_t warmup_period() const { return 1; }

  void write_outputs(std::span<double, 2> out) const {
    out[0] = high_;
    out[1] = low_;
  }

 private:
  double high_ = 0.0;
  double low_ = 0.0;
};

}  // namespace

// No parameters (any given are ignored) and no checks.
FactoryResult build_TdRangeProjection(const Params& p) {
  return p.finish(Result<TdRangeProjection, IndicatorError>(TdRangeProjection{}));
}

}  // namespace zk
