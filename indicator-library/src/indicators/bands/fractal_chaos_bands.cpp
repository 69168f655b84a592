#include <array>
#include <utility>

#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The latest fractal high and fractal low: a bar whose high (low) is strictly
// above (below) that of each of the n bars on either side. The kind waits for
// both; once it has them it gives them on every bar, until a newer fractal
// replaces one.
class FractalChaosBands {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"upper", "lower"};

  static Result<FractalChaosBands, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return FractalChaosBands(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    ranges_.push({c.high, c.low});
    if (ranges_.full()) find_fractals();
    if (!upper_ || !lower_) return std::nullopt;
    return *upper_;
  }
  // The least number of candles: the first full window. The first value waits
  // for a fractal of each kind.
  std::size_t warmup_period() const { return ranges_.capacity(); }

  void write_outputs(std::span<double, 2> out) const {
    out[0] = *upper_;
    out[1] = *lower_;
  }

 private:
  using Range = std::pair<double, double>;  // high, low

  explicit FractalChaosBands(std::size_t period) : ranges_(2 * period + 1), period_(period) {}

  void find_fractals() {
    const Range centre = ranges_[period_];
    bool high = true;
    bool low = true;
    for (std::size_t i = 0; i < ranges_.size() && (high || low); ++i) {
      if (i == period_) continue;
      if (!(centre.first > ranges_[i].first)) high = false;
      if (!(centre.second < ranges_[i].second)) low = false;
    }
    if (high) upper_ = centre.first;
    if (low) lower_ = centre.second;
  }

  RingWindow<Range> ranges_;  // the last 2n + 1 bars
  std::size_t period_;
  std::optional<double> upper_;
  std::optional<double> lower_;
};

}  // namespace

FactoryResult build_FractalChaosBands(const Params& p) { return build_with<Usize>(p, &FractalChaosBands::create); }

}  // namespace zk
