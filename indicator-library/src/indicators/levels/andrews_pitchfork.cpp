#include <algorithm>
#include <cstdint>

#include "blocks/midpoint.hpp"
#include "blocks/window_extreme.hpp"
#include "levels/latest_levels.hpp"

namespace zk {
namespace {

// The median line of a pitchfork and its two parallels, read at the current
// bar. The handle is the oldest of the last three alternating fractal pivots
// and the median line runs from it through the midpoint of the other two; the
// parallels pass through those two.
//
// A fractal pivot is the bar at the centre of the last 2p + 1 whose high is
// strictly above every other high there (or low strictly below every other
// low); a bar that is both at once is taken as neither. A pivot of the same
// side as the newest held one replaces it only when it goes further.
class AndrewsPitchfork : public LatestLevels<3> {
 public:
  static constexpr std::array<std::string_view, 3> kOutputs{"median", "upper", "lower"};

  static Result<AndrewsPitchfork, IndicatorError> create(std::size_t half_width) {
    if (auto e = check_period(half_width)) return *e;
    return AndrewsPitchfork(half_width);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    ++bars_;
    highs_.push(c.high);
    lows_.push(c.low);
    if (highs_.full()) {
      const bool high = highs_.unique_at(half_width_);
      const bool low = lows_.unique_at(half_width_);
      if (high != low) {
        const double centre = static_cast<double>(bars_ - 1 - half_width_);
        take(Pivot{centre, high ? highs_.value() : lows_.value(), high});
      }
    }
    if (count_ < 3) return std::nullopt;
    const Pivot& a = pivots_[0];
    const Pivot& b = pivots_[1];
    const Pivot& d = pivots_[2];
    const double mid_bar = price_midpoint(b.bar, d.bar);
    const double mid_price = price_midpoint(b.price, d.price);
    const double slope = (mid_price - a.price) / (mid_bar - a.bar);
    const double median = (static_cast<double>(bars_ - 1) - a.bar) * slope + a.price;
    const double off_b = b.price - ((b.bar - a.bar) * slope + a.price);
    const double off_d = d.price - ((d.bar - a.bar) * slope + a.price);
    return give({median, std::max(off_b, off_d) + median, std::min(off_b, off_d) + median});
  }
  std::size_t warmup_period() const { return 2 * half_width_ + 1; }

 private:
  struct Pivot {
    double bar;
    double price;
    bool high;
  };

  explicit AndrewsPitchfork(std::size_t half_width)
      : highs_(2 * half_width + 1), lows_(2 * half_width + 1), half_width_(half_width) {}

  void take(const Pivot& p) {
    if (count_ > 0 && pivots_[count_ - 1].high == p.high) {
      Pivot& newest = pivots_[count_ - 1];
      if (p.high ? p.price > newest.price : p.price < newest.price) newest = p;
      return;
    }
    if (count_ == pivots_.size()) {
      std::shift_left(pivots_.begin(), pivots_.end(), 1);
      --count_;
    }
    pivots_[count_++] = p;
  }

  // Only the extremes of the window are read, and only whether the centre
  // holds one alone.
  WindowExtreme<true> highs_;
  WindowExtreme<false> lows_;
  std::array<Pivot, 3> pivots_{};  // oldest first
  std::size_t count_ = 0;
  std::size_t half_width_;
  std::uint64_t bars_ = 0;
};

}  // namespace

FactoryResult build_AndrewsPitchfork(const Params& p) { return build_with<Usize>(p, &AndrewsPitchfork::create); }

}  // namespace zk
