#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "blocks/ring_window.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The entropy in bits of a histogram of the last N closes over `bins` bins of
// equal width spanning the window's range; the highest close falls into the
// last bin. A flat window gives 0.
class ShannonEntropy {
 public:
  static Result<ShannonEntropy, IndicatorError> create(std::size_t period, std::size_t bins) {
    if (period == 0 || bins == 0) return IndicatorError::zero_period();
    if (bins == 1) return IndicatorError::invalid_period("Shannon entropy needs bins >= 2");
    if (bins > MAX_PERIOD) return IndicatorError::period_too_long();
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    return ShannonEntropy(period, bins);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(closes_, ctx)) return std::nullopt;
    const Extremes e = Extremes::of(closes_);
    if (e.highest <= e.lowest) return 0.0;
    const double width = (e.highest - e.lowest) / static_cast<double>(counts_.size());
    std::fill(counts_.begin(), counts_.end(), 0u);
    closes_.for_each([&](double y) { ++counts_[bin_of((y - e.lowest) / width)]; });
    const double n = static_cast<double>(closes_.size());
    double entropy = 0.0;
    for (std::uint32_t c : counts_) {
      if (c == 0) continue;
      const double p = static_cast<double>(c) / n;
      entropy = entropy - std::log2(p) * p;
    }
    return entropy;
  }
  std::size_t warmup_period() const { return closes_.capacity(); }

 private:
  ShannonEntropy(std::size_t period, std::size_t bins) : closes_(period), counts_(bins, 0u) {}

  // The bin of a position counted in widths from the lowest close: truncated,
  // 0 below 0 and the last bin at or beyond it. A range too wide or too narrow
  // for a double leaves a position that is not a number (inf / inf, 0 / 0);
  // it goes to bin 0 rather than through an undefined conversion.
  std::size_t bin_of(double position) const {
    const double last = static_cast<double>(counts_.size() - 1);
    if (!(position > 0.0)) return 0;
    if (position >= last) return counts_.size() - 1;
    return static_cast<std::size_t>(position);
  }

  RingWindow<double> closes_;
  // One count per bin, reset at every step; the storage is made once. The
  // window holds at most MAX_PERIOD closes, so a count fits 32 bits.
  std::vector<std::uint32_t> counts_;
};

}  // namespace

FactoryResult build_ShannonEntropy(const Params& p) { return build_with<Usize, Usize>(p, &ShannonEntropy::create); }

}  // namespace zk
