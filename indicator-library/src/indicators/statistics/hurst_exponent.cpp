#include <cmath>
#include <vector>

#include "blocks/ring_window.hpp"
#include "blocks/window_fit.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"
#include "statistics/all_equal.hpp"

namespace zk {
namespace {

// The Hurst exponent of the last N closes by rescaled range: for c = 1 … K
// the window (its newest N mod c closes left out) is cut into c chunks of
// floor(N / c) closes, each chunk's range of cumulative deviations over its
// standard deviation is averaged, and the exponent is the least-squares slope
// of ln(average) against ln(chunk length), kept within [0, 1]. Fewer than two
// usable chunk lengths give 0.5.
class HurstExponent {
 public:
  static Result<HurstExponent, IndicatorError> create(std::size_t period, std::size_t chunks) {
    if (chunks < 2) return IndicatorError::invalid_period("Hurst chunks must be >= 2");
    if (chunks > MAX_PERIOD) return IndicatorError::period_too_long();
    if (period < 2 * chunks) return IndicatorError::invalid_period("Hurst period must be >= 2 * chunks");
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    return HurstExponent(period, chunks);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(closes_, ctx)) return std::nullopt;
    scratch_.clear();
    closes_.for_each([&](double y) { scratch_.push_back(y); });

    const std::size_t n = scratch_.size();
    double sxy = 0.0;
    double sxx = 0.0;
    double sy = 0.0;
    double sx = 0.0;
    std::size_t points = 0;
    for (std::size_t c = 1; c <= chunks_; ++c) {
      const std::size_t length = n / c;
      double ratios = 0.0;
      std::size_t counted = 0;
      for (std::size_t k = 0; k < c; ++k) {
        if (auto r = rescaled_range({&scratch_[k * length], length})) {
          ratios = ratios + *r;
          ++counted;
        }
      }
      if (counted == 0) continue;
      const double px = std::log(static_cast<double>(length));
      const double py = std::log(ratios / static_cast<double>(counted));
      sxy = sxy + px * py;
      sxx = sxx + px * px;
      sy = sy + py;
      sx = sx + px;
      ++points;
    }
    if (points < 2) return 0.5;
    const double p = static_cast<double>(points);
    const double slope = (p * sxy - sx * sy) / (p * sxx - sx * sx);
    if (slope < 0.0) return 0.0;
    return slope > 1.0 ? 1.0 : slope;
  }
  std::size_t warmup_period() const { return closes_.capacity(); }

 private:
  HurstExponent(std::size_t period, std::size_t chunks) : closes_(period), chunks_(chunks) {
    scratch_.reserve(period);
  }

  // A run of consecutive closes of the copied window.
  struct Chunk {
    const double* first;
    std::size_t length;

    std::size_t size() const { return length; }
    double operator[](std::size_t i) const { return first[i]; }
    template <class F>
    void for_each(F&& f) const {
      for (std::size_t i = 0; i < length; ++i) f(first[i]);
    }
  };

  // R / sqrt(V) of one chunk, or none when its range R or its variance V is
  // 0, which a chunk of equal closes has exactly.
  static std::optional<double> rescaled_range(const Chunk& chunk) {
    if (all_equal(chunk)) return std::nullopt;
    const double s = static_cast<double>(chunk.size());
    const double mean = window_mean(chunk);
    double total = 0.0;
    double highest = 0.0;
    double lowest = 0.0;
    double squares = 0.0;
    for (std::size_t i = 0; i < chunk.size(); ++i) {
      const double d = chunk[i] - mean;
      total = i == 0 ? d : total + d;
      if (i == 0 || total > highest) highest = total;
      if (i == 0 || total < lowest) lowest = total;
      squares = squares + d * d;
    }
    const double range = highest - lowest;
    const double variance = squares / s;
    if (variance == 0.0 || range == 0.0) return std::nullopt;
    return range / std::sqrt(variance);
  }

  RingWindow<double> closes_;
  std::vector<double> scratch_;  // the window, oldest first
  std::size_t chunks_;
};

}  // namespace

FactoryResult build_HurstExponent(const Params& p) { return build_with<Usize, Usize>(p, &HurstExponent::create); }

}  // namespace zk
