#include <cmath>
#include <vector>

#include "blocks/band_lines.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The window median M with lines m median absolute deviations above and below
// it.
class MedianChannel : public BandOutputs {
 public:
  // The window length is checked before the multiplier.
  static Result<MedianChannel, IndicatorError> create(std::size_t period, double multiplier) {
    if (auto e = check_period(period)) return *e;
    if (!finite_positive(multiplier)) return IndicatorError::non_positive_multiplier();
    auto state = QuantileWindow::create(period);
    std::vector<double> deviations;
    deviations.reserve(period);
    return MedianChannel(std::move(*state), std::move(deviations), multiplier);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(s_.window, ctx)) return std::nullopt;
    const double median = window_quantile(s_.sorted(), 0.5);
    deviations_.clear();
    s_.window.for_each([&](double v) { deviations_.push_back(std::fabs(v - median)); });
    sort_ascending(deviations_);
    return give(around(median, window_quantile(deviations_, 0.5) * multiplier_));
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  MedianChannel(QuantileWindow state, std::vector<double> deviations, double multiplier)
      : s_(std::move(state)), deviations_(std::move(deviations)), multiplier_(multiplier) {}

  QuantileWindow s_;
  std::vector<double> deviations_;  // sorted |x - M|
  double multiplier_;
};

}  // namespace

FactoryResult build_MedianChannel(const Params& p) { return build_with<Usize, F64>(p, &MedianChannel::create); }

}  // namespace zk
