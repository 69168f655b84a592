#include <array>
#include <cmath>
#include <span>
#include <string_view>
#include <utility>

#include "blocks/rolling_moments.hpp"
#include "kind_builders.hpp"
#include "pairs/pair_input.hpp"

namespace zk {
namespace {

// Bollinger bands on the spread c - r: the window mean of the spread and
// num_std population standard deviations either side, with where the step's
// spread lies between the bands.
class SpreadBollingerBands {
 public:
  static constexpr std::array<std::string_view, 4> kOutputs{"middle", "upper", "lower", "percent_b"};

  static Result<SpreadBollingerBands, IndicatorError> create(std::size_t period, double num_std) {
    if (period < 2) return IndicatorError::invalid_period("spread bollinger bands needs period >= 2");
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    if (!finite_positive(num_std)) return IndicatorError::invalid_parameter("spread bollinger bands needs num_std > 0");
    auto moments = RollingMoments::create(period);
    if (!moments) return moments.error();
    return SpreadBollingerBands(std::move(*moments), num_std);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto p = finite_pair(ctx);
    if (!p) return std::nullopt;
    const double s = p->spread();
    spreads_.push(s);
    if (!spreads_.full()) return std::nullopt;
    const double mean = spreads_.mean();
    const double h = std::sqrt(spreads_.population_variance()) * num_std_;
    const double upper = h + mean;
    const double lower = mean - h;
    // A width below half an ulp of the mean rounds both bands onto it; the
    // spread then sits at the middle of a band of no width.
    const double width = upper - lower;
    const double percent_b = width == 0.0 ? 0.5 : (s - lower) / width;
    last_ = {mean, upper, lower, percent_b};
    return mean;
  }
  std::size_t warmup_period() const { return spreads_.period(); }
  void write_outputs(std::span<double, 4> out) const { copy_outputs(last_, out); }

 private:
  SpreadBollingerBands(RollingMoments spreads, double num_std) : spreads_(std::move(spreads)), num_std_(num_std) {}

  RollingMoments spreads_;
  double num_std_;
  std::array<double, 4> last_{};
};

}  // namespace

FactoryResult build_SpreadBollingerBands(const Params& p) {
  return build_with<Usize, F64>(p, &SpreadBollingerBands::create);
}

}  // namespace zk
