#include <array>

#include "blocks/window_extreme.hpp"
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
    highs_.push(c.high);
    lows_.push(c.low);
    if (highs_.full()) find_fractals();
    if (!upper_ || !lower_) return std::nullopt;
    return *upper_;
  }
  // The least number of candles: the first full window. The first value waits
  // for a fractal of each kind.
  std::size_t warmup_period() const { return highs_.period(); }

  void write_outputs(std::span<double, 2> out) const {
    out[0] = *upper_;
    out[1] = *lower_;
  }

 private:
  explicit FractalChaosBands(std::size_t period)
      : highs_(2 * period + 1), lows_(2 * period + 1), period_(period) {}

  // The centre bar is a fractal exactly when it holds its window's extreme
  // and no other bar equals it: the windows know the oldest and the newest
  // place of their extreme, and those are the centre alone.
  void find_fractals() {
    if (highs_.unique_at(period_)) upper_ = highs_.value();
    if (lows_.unique_at(period_)) lower_ = lows_.value();
  }

  WindowExtreme<true> highs_;  // of the last 2n + 1 bars
  WindowExtreme<false> lows_;
  std::size_t period_;
  std::optional<double> upper_;
  std::optional<double> lower_;
};

}  // namespace

FactoryResult build_FractalChaosBands(const Params& p) { return build_with<Usize>(p, &FractalChaosBands::create); }

}  // namespace zk
