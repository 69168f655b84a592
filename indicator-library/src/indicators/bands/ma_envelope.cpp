#include "blocks/band_lines.hpp"
#include "averages/sma.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Lines a fixed fraction m above and below the simple average: (1 + m) A and
// (1 - m) A, so 0.025 draws them 2.5 % away.
class MaEnvelope : public BandOutputs {
 public:
  // The fraction is checked before the window length.
  static Result<MaEnvelope, IndicatorError> create(std::size_t period, double fraction) {
    if (!finite_positive(fraction)) return IndicatorError::non_positive_multiplier();
    auto sma = Sma::create(period);
    if (!sma) return sma.error();
    return MaEnvelope(std::move(*sma), fraction);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto a = sma_.push(ctx.candle.close);
    if (!a) return std::nullopt;
    return give({above_ * *a, *a, below_ * *a});
  }
  std::size_t warmup_period() const { return sma_.period(); }

 private:
  MaEnvelope(Sma sma, double fraction) : sma_(std::move(sma)), above_(1.0 + fraction), below_(1.0 - fraction) {}

  Sma sma_;
  double above_;  // 1 + m
  double below_;  // 1 - m
};

}  // namespace

FactoryResult build_MaEnvelope(const Params& p) { return build_with<Usize, F64>(p, &MaEnvelope::create); }

}  // namespace zk
