#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "blocks/ring_window.hpp"
#include "blocks/windows.hpp"
#include "errors.hpp"
#include "records.hpp"

// The price profile of a set of candles: their price span [lo, hi] cut into B
// equal bins, each holding the volume traded there (spread evenly over the
// bins a candle spans) or the number of candles that reached it. The profile
// kinds build one afresh at every step that needs it; the bins are reserved
// once by the owner, so building never allocates.
namespace zk {

// The size checks of the profile kinds: a window or bin count of 0 first,
// then either above MAX_PERIOD. Kinds with a check of their own make it in
// between.
constexpr std::optional<IndicatorError> check_no_zero_size(std::size_t window, std::size_t bins) {
  if (window == 0 || bins == 0) return IndicatorError::zero_period();
  return std::nullopt;
}
constexpr std::optional<IndicatorError> check_size_bound(std::size_t window, std::size_t bins) {
  if (window > MAX_PERIOD || bins > MAX_PERIOD) return IndicatorError::period_too_long();
  return std::nullopt;
}
constexpr std::optional<IndicatorError> check_profile_sizes(std::size_t window, std::size_t bins) {
  if (auto e = check_no_zero_size(window, bins)) return e;
  return check_size_bound(window, bins);
}

template <class F>
void each_candle(const RingWindow<Candle>& candles, F&& f) {
  candles.for_each(f);
}
template <class F>
void each_candle(const std::vector<Candle>& candles, F&& f) {
  for (const Candle& c : candles) f(c);
}

// The lowest low and the highest high of the candles.
template <class Candles>
Extremes price_span(const Candles& candles) {
  Extremes e;
  each_candle(candles, [&](const Candle& c) { e.take(c.low, c.high); });
  return e;
}

// Bin values are volumes (double) or candle counts (std::uint32_t).
template <class Bin>
class PriceProfile {
 public:
  explicit PriceProfile(std::size_t bins) : bins_(bins), last_(static_cast<double>(bins - 1)) {}

  std::size_t size() const { return bins_.size(); }
  Bin operator[](std::size_t i) const { return bins_[i]; }
  double lo() const { return lo_; }
  double width() const { return width_; }

  // The centre price of bin i.
  double centre(std::size_t i) const { return lo_ + width_ * (static_cast<double>(i) + 0.5); }

  // Builds the profile of `candles` over [lo, hi], hi − lo > 0: by volume, a
  // candle of volume 0 adds nothing; by count, every candle adds 1 to each bin
  // it reaches.
  template <class Candles>
  void build(const Candles& candles, double lo, double hi) {
    lo_ = lo;
    width_ = (hi - lo) / static_cast<double>(bins_.size());
    std::fill(bins_.begin(), bins_.end(), Bin{});
    each_candle(candles, [&](const Candle& c) {
      // The bin of the low never lies above that of the high: subtracting lo,
      // dividing by a positive width and taking the floor all keep the order.
      const std::size_t a = bin(c.low);
      const std::size_t b = bin(c.high);
      if constexpr (std::is_floating_point_v<Bin>) {
        if (c.volume == 0.0) return;
        const double share = c.volume / static_cast<double>(b - a + 1);
        for (std::size_t i = a; i <= b; ++i) bins_[i] += share;
      } else {
        for (std::size_t i = a; i <= b; ++i) ++bins_[i];
      }
    });
  }

  // The fullest bin, the lowest of any tie; bin 0 when every bin is empty.
  std::size_t point_of_control() const {
    std::size_t best = 0;
    for (std::size_t i = 1; i < bins_.size(); ++i) {
      if (bins_[i] > bins_[best]) best = i;
    }
    return best;
  }

  // Every bin at 0, for a span of one price, where no profile is built.
  void clear() { std::fill(bins_.begin(), bins_.end(), Bin{}); }

 private:
  // floor((x − lo) / width) held to [0, B − 1]. A degenerate width (0 when
  // the span is subnormal, infinite when it overflows) can make the quotient
  // NaN; that price goes to bin 0 rather than through an undefined
  // conversion.
  std::size_t bin(double x) const {
    const double q = std::floor((x - lo_) / width_);
    if (!(q > 0.0)) return 0;
    if (q >= last_) return bins_.size() - 1;
    return static_cast<std::size_t>(q);
  }

  std::vector<Bin> bins_;
  double last_;  // B − 1
  double lo_ = 0.0;
  double width_ = 0.0;
};

// The last W candles and the profile built over them; the owner checks W and
// B first.
template <class Bin>
struct ProfileWindow {
  RingWindow<Candle> candles;
  PriceProfile<Bin> profile;

  ProfileWindow(std::size_t window, std::size_t bins) : candles(window), profile(bins) {}

  std::size_t period() const { return candles.capacity(); }

  // Takes a candle the kind has validated; once W are held, gives their span.
  std::optional<Extremes> push(const Candle& c) {
    candles.push(c);
    if (!candles.full()) return std::nullopt;
    return price_span(candles);
  }

  // Builds the profile of the window over its span (hi − lo > 0).
  void build(const Extremes& span) { profile.build(candles, span.lowest, span.highest); }
};

}  // namespace zk
