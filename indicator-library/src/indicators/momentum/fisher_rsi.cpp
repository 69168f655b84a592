#include <algorithm>
#include <cmath>

#include "blocks/rsi.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The Fisher transform of the RSI mapped to [-1, 1]. The clamp to ±0.999 keeps
// the logarithm finite, so the value stays within ±0.5 ln(1999).
class FisherRsi {
 public:
  static Result<FisherRsi, IndicatorError> create(std::size_t period) {
    auto rsi = Rsi::create(period);
    if (!rsi) return rsi.error();
    return FisherRsi(*rsi);
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto r = rsi_.update(ctx);
    if (!r) return std::nullopt;
    double y = (*r - 50.0) / 50.0;
    y = std::min(std::max(y, -0.999), 0.999);
    return 0.5 * std::log((y + 1.0) / (1.0 - y));
  }
  std::size_t warmup_period() const { return rsi_.warmup_period(); }

 private:
  explicit FisherRsi(const Rsi& rsi) : rsi_(rsi) {}

  Rsi rsi_;
};

}  // namespace

FactoryResult build_FisherRsi(const Params& p) { return build_with<Usize>(p, &FisherRsi::create); }

}  // namespace zk
