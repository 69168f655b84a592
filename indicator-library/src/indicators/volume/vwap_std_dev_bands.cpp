#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>

#include "blocks/band_lines.hpp"
#include "blocks/typical_price.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The volume-weighted average typical price since the instance was built, with
// bands m volume-weighted standard deviations above and below it. The sums are
// taken about the first valid candle's typical price K, which stays fixed, so
// the deviations stay small beside the prices and the variance keeps its
// digits; a variance that rounding leaves at or below 0 reads 0.
class VwapStdDevBands {
 public:
  static constexpr std::array<std::string_view, 4> kOutputs{"upper", "middle", "lower", "stddev"};

  static Result<VwapStdDevBands, IndicatorError> create(double multiplier) {
    if (!finite_positive(multiplier)) return IndicatorError::non_positive_multiplier();
    return VwapStdDevBands(multiplier);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const double tp = typical_price(c);
    if (!centre_) centre_ = tp;
    const double d = tp - *centre_;
    s1_ = s1_ + d * c.volume;
    s2_ = s2_ + (d * d) * c.volume;
    volume_ = c.volume + volume_;
    if (volume_ == 0.0) return std::nullopt;
    const double mean1 = s1_ / volume_;
    const double mean2 = s2_ / volume_;
    const double variance = mean2 - mean1 * mean1;
    stddev_ = std::sqrt(variance > 0.0 ? variance : 0.0);
    lines_ = around(*centre_ + mean1, multiplier_ * stddev_);
    return lines_.upper;
  }
  std::size_t warmup_period() const { return 1; }
  void write_outputs(std::span<double, 4> out) const {
    out[0] = lines_.upper;
    out[1] = lines_.middle;
    out[2] = lines_.lower;
    out[3] = stddev_;
  }

 private:
  explicit VwapStdDevBands(double multiplier) : multiplier_(multiplier) {}

  double multiplier_;
  std::optional<double> centre_;
  double s1_ = 0.0;
  double s2_ = 0.0;
  double volume_ = 0.0;
  BandLines lines_{};
  double stddev_ = 0.0;
};

}  // namespace

FactoryResult build_VwapStdDevBands(const Params& p) { return build_with<F64>(p, &VwapStdDevBands::create); }

}  // namespace zk
