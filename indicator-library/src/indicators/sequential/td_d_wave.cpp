#include <cstdint>

#include "blocks/window_extreme.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The number, 1 to 8 and round again, of the current wave in a sequence of
// alternating swing highs and lows. The bar N back is a swing high when its
// high is strictly above every other high of the 2N + 1 bars around it, a
// swing low likewise below; a bar that is both counts nothing, and a swing of
// the same type as the last one counted does not start a new wave.
class TdDWave {
 public:
  static Result<TdDWave, IndicatorError> create(std::size_t strength) {
    if (auto e = check_period(strength)) return *e;
    return TdDWave(strength);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    highs_.push(c.high);
    lows_.push(c.low);
    if (!highs_.full()) return std::nullopt;
    // The window extremes only compare, so they find what a scan would.
    const bool high = highs_.unique_at(strength_);
    const bool low = lows_.unique_at(strength_);
    if (high != low) count(high ? Swing::High : Swing::Low);
    if (wave_ == 0) return std::nullopt;
    return static_cast<double>(wave_);
  }
  std::size_t warmup_period() const { return 2 * strength_ + 1; }

 private:
  enum class Swing : std::uint8_t { None, High, Low };

  explicit TdDWave(std::size_t strength) : highs_(2 * strength + 1), lows_(2 * strength + 1), strength_(strength) {}

  void count(Swing swing) {
    if (swing == last_) return;
    wave_ = wave_ % 8 + 1;
    last_ = swing;
  }

  // The highs and lows of the last 2N + 1 bars; the candidate stands N
  // places from the oldest.
  WindowExtreme<true> highs_;
  WindowExtreme<false> lows_;
  std::size_t strength_;
  std::uint64_t wave_ = 0;  // 0 until the first swing is counted
  Swing last_ = Swing::None;
};

}  // namespace

FactoryResult build_TdDWave(const Params& p) { return build_with<Usize>(p, &TdDWave::create); }

}  // namespace zk
