#include <optional>
#include <utility>

#include "averages/sma.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"
#include "volume/williams_ad.hpp"

namespace zk {
namespace {

// The Williams accumulation/distribution line less its simple average over
// the last 13 totals. A total that has overflowed is refused by the average,
// which then gives nothing.
class AdOscillator {
 public:
  static Result<AdOscillator, IndicatorError> create() {
    auto average = Sma::create(kAveragePeriod);
    if (!average) return average.error();
    return AdOscillator(std::move(*average));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const auto total = line_.push(ctx.candle);
    if (!total) return std::nullopt;
    const auto mean = average_.push(*total);
    if (!mean) return std::nullopt;
    return *total - *mean;
  }
  std::size_t warmup_period() const { return kAveragePeriod + 1; }

 private:
  static constexpr std::size_t kAveragePeriod = 13;

  explicit AdOscillator(Sma average) : average_(std::move(average)) {}

  WilliamsAdLine line_;
  Sma average_;
};

}  // namespace

FactoryResult build_AdOscillator(const Params& p) { return p.finish(AdOscillator::create()); }

}  // namespace zk
