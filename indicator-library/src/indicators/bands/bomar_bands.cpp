#include <cmath>

#include "blocks/band_lines.hpp"
#include "blocks/window_fit.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Lines around the window mean g, placed so that the chosen share c of the
// window's closes lies within them: h × q away from g, with h = |g| and q the
// c-quantile of the relative deviations |(x - g) / h|.
class BomarBands : public BandOutputs {
 public:
  // The window length is checked before the coverage.
  static Result<BomarBands, IndicatorError> create(std::size_t period, double coverage) {
    if (auto e = check_period(period)) return *e;
    if (!finite_positive(coverage) || coverage > 1.0) {
      return IndicatorError::invalid_parameter("bomar bands coverage must be a finite value in (0.0, 1.0]");
    }
    return BomarBands(*QuantileWindow::create(period), coverage);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(s_.window, ctx)) return std::nullopt;
    const double g = window_mean(s_.window);
    const double h = std::fabs(g);
    // A mean of exactly zero leaves nothing to scale by: every deviation is 0.
    s_.scratch.clear();
    s_.window.for_each([&](double v) { s_.scratch.push_back(g == 0.0 ? 0.0 : std::fabs((v - g) / h)); });
    sort_ascending(s_.scratch);
    return give(around(g, h * window_quantile(s_.scratch, coverage_)));
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  BomarBands(QuantileWindow state, double coverage) : s_(std::move(state)), coverage_(coverage) {}

  QuantileWindow s_;
  double coverage_;
};

}  // namespace

FactoryResult build_BomarBands(const Params& p) { return build_with<Usize, F64>(p, &BomarBands::create); }

}  // namespace zk
