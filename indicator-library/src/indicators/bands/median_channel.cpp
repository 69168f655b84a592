#include <cmath>
#include <vector>

#include "blocks/band_lines.hpp"
#include "blocks/sorted_window.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The window median M with lines m median absolute deviations above and below
// it. The closes are kept sorted as the window slides; the distances |x - M|
// fall towards M and rise beyond it, so their middle values are picked from
// those two runs rather than sorted.
class MedianChannel : public BandOutputs {
 public:
  // The window length is checked before the multiplier.
  static Result<MedianChannel, IndicatorError> create(std::size_t period, double multiplier) {
    if (auto e = check_period(period)) return *e;
    if (!finite_positive(multiplier)) return IndicatorError::non_positive_multiplier();
    auto closes = SortedWindow::create(period);
    std::vector<double> deviations;
    deviations.reserve(period);
    return MedianChannel(std::move(*closes), std::move(deviations), multiplier);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(closes_, ctx)) return std::nullopt;
    const auto q = closes_.entries();
    const double median = half_.of(q);
    return give(around(median, median_deviation(q, median) * multiplier_));
  }
  std::size_t warmup_period() const { return closes_.period(); }

 private:
  MedianChannel(SortedWindow closes, std::vector<double> deviations, double multiplier)
      : closes_(std::move(closes)),
        half_(closes_.period(), 0.5),
        deviations_(std::move(deviations)),
        multiplier_(multiplier) {}

  double median_deviation(SortedWindow::Entries q, double median) {
    if (!std::isfinite(median)) return sorted_deviations_median(median);
    // A finite median lies between the middle closes (the read between two
    // neighbours never rounds outside them), so the closes before the middle
    // index are at or below it and the others at or above it.
    const auto distance = [median](double v) { return std::fabs(v - median); };
    const DistanceRuns runs(q, q.size() / 2, distance);
    return half_.of_pairs(runs);
  }

  // A window whose closes span more than the largest double has no finite
  // median; its distances (infinite or not numbers) are sorted as they are.
  double sorted_deviations_median(double median) {
    deviations_.clear();
    closes_.window().for_each([&](double v) { deviations_.push_back(std::fabs(v - median)); });
    sort_ascending(deviations_);
    return half_.of(deviations_);
  }

  SortedWindow closes_;
  QuantilePlace half_;  // the median of a window of closes or of their distances
  std::vector<double> deviations_;  // room to sort |x - M| when M is not finite
  double multiplier_;
};

}  // namespace

FactoryResult build_MedianChannel(const Params& p) { return build_with<Usize, F64>(p, &MedianChannel::create); }

}  // namespace zk
