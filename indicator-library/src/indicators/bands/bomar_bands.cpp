#include <cmath>
#include <vector>

#include "blocks/band_lines.hpp"
#include "blocks/sorted_window.hpp"
#include "blocks/window_fit.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Lines around the window mean g, placed so that the chosen share c of the
// window's closes lies within them: h × q away from g, with h = |g| and q the
// c-quantile of the relative deviations |(x - g) / h|. The mean is summed
// afresh at every step; the closes are kept sorted as the window slides, and
// since the deviations fall towards g and rise beyond it, the two that the
// quantile reads are picked from those two runs by one bisection rather
// than sorted.
class BomarBands : public BandOutputs {
 public:
  // The window length is checked before the coverage.
  static Result<BomarBands, IndicatorError> create(std::size_t period, double coverage) {
    if (auto e = check_period(period)) return *e;
    if (!finite_positive(coverage) || coverage > 1.0) {
      return IndicatorError::invalid_parameter("bomar bands coverage must be a finite value in (0.0, 1.0]");
    }
    auto closes = SortedWindow::create(period);
    std::vector<double> deviations;
    deviations.reserve(period);
    return BomarBands(std::move(*closes), std::move(deviations), coverage);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(closes_, ctx)) return std::nullopt;
    const double g = window_mean(closes_.window());
    return give(around(g, std::fabs(g) * deviation_quantile(g)));
  }
  std::size_t warmup_period() const { return closes_.period(); }

 private:
  BomarBands(SortedWindow closes, std::vector<double> deviations, double coverage)
      : closes_(std::move(closes)), place_(closes_.period(), coverage), deviations_(std::move(deviations)) {}

  // A mean of exactly zero leaves nothing to scale by: every deviation is 0.
  double deviation_quantile(double g) {
    const double h = std::fabs(g);
    const auto deviation = [g, h](double v) { return g == 0.0 ? 0.0 : std::fabs((v - g) / h); };
    if (!std::isfinite(g)) return sorted_deviations_quantile(deviation);
    // The closes below g come before its place in the window: the total order
    // and the doubles' order agree, the closes and g being finite, but at
    // zero, where every deviation is 0 and the split does not matter.
    const DistanceRuns runs(closes_.entries(), closes_.place_of(g), deviation);
    return place_.of_pairs(runs);
  }

  // A mean that overflowed leaves deviations that are not numbers; they are
  // sorted as they are.
  template <class Deviation>
  double sorted_deviations_quantile(Deviation deviation) {
    deviations_.clear();
    closes_.window().for_each([&](double v) { deviations_.push_back(deviation(v)); });
    sort_ascending(deviations_);
    return place_.of(deviations_);
  }

  SortedWindow closes_;
  QuantilePlace place_;  // where the coverage quantile reads the sorted deviations, worked out once
  std::vector<double> deviations_;  // room to sort the deviations when g is not finite
};

}  // namespace

FactoryResult build_BomarBands(const Params& p) { return build_with<Usize, F64>(p, &BomarBands::create); }

}  // namespace zk
