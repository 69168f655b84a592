#include <cmath>

#include "blocks/hilbert_cycle.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// 1 while the closes trend, 0 while they cycle. The mode follows the
// dominant-cycle phase from the first completed pipeline step (the 19th
// close): a crossing of the sine and its 45°-lead sine starts a cycle spell
// that lasts at least half a period, a phase advancing at about the cycle's
// rate keeps it, and a smoothed price 1.5% or more away from the instantaneous
// trendline declares a trend. Values are given from the 50th finite close.
class HtTrendMode {
 public:
  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    if (!dc_.advance(*x)) return std::nullopt;
    constexpr double kPi = 3.141592653589793;
    const double sp = dc_.smoothed_period();
    const DominantCyclePhase::Phase ph = dc_.phase();
    const double phi = ph.degrees;
    const double sine = std::sin((phi * kPi) / 180.0);
    const double lead = std::sin(((45.0 + phi) * kPi) / 180.0);

    double sum = 0.0;
    for (std::size_t i = 0; i < ph.points; ++i) sum = sum + dc_.smoothed_prices()[i];
    const double it0 = sum / static_cast<double>(ph.points);
    const double trendline = (((it2_ + it2_) + (3.0 * it1_ + 4.0 * it0)) + it3_) / 10.0;
    it3_ = it2_;
    it2_ = it1_;
    it1_ = it0;

    double trend = 1.0;
    if ((sine > lead && previous_lead_ >= previous_sine_) || (lead > sine && previous_sine_ >= previous_lead_)) {
      days_in_trend_ = 0.0;
      trend = 0.0;
    }
    days_in_trend_ = days_in_trend_ + 1.0;
    if (days_in_trend_ < 0.5 * sp) trend = 0.0;
    const double delta = phi - previous_phase_;
    if (sp != 0.0 && 241.20000000000002 / sp < delta && delta < 540.0 / sp) trend = 0.0;
    const double smooth = dc_.smooth();
    if (trendline != 0.0 && std::fabs((smooth - trendline) / trendline) >= 0.015) trend = 1.0;
    previous_phase_ = phi;
    previous_sine_ = sine;
    previous_lead_ = lead;

    if (!dc_.ready()) return std::nullopt;
    return trend;
  }
  std::size_t warmup_period() const { return HilbertCycle::kFirstValue; }

 private:
  DominantCyclePhase dc_;
  double previous_phase_ = 0.0;
  double previous_sine_ = 0.0;
  double previous_lead_ = 0.0;
  double days_in_trend_ = 0.0;
  double it1_ = 0.0;  // the instantaneous trend one, two and three steps back
  double it2_ = 0.0;
  double it3_ = 0.0;
};

}  // namespace

FactoryResult build_HtTrendMode(const Params& p) {
  return p.finish(Result<HtTrendMode, IndicatorError>(HtTrendMode{}));
}

}  // namespace zk
