#include <cmath>

#include "blocks/ring_window.hpp"
#include "blocks/window_sum.hpp"
#include "kind_builders.hpp"
#include "risk/period_checks.hpp"

namespace zk {
namespace {

// The mean excess above a minimum acceptable return over the downside
// deviation below it, over the last N returns. Both sums only ever add what
// enters and subtract what leaves, so once every shortfall has left the window
// the downside sum could keep a rounding residue and turn "no downside" into a
// huge ratio; the zero rule of WindowSum makes it read exactly 0 then.
class UpsidePotentialRatio {
 public:
  static Result<UpsidePotentialRatio, IndicatorError> create(std::size_t period, double mar) {
    if (auto e = check_period_from(period, 2, "upside potential ratio needs period >= 2")) return *e;
    if (!std::isfinite(mar)) return IndicatorError::invalid_parameter("mar must be finite");
    return UpsidePotentialRatio(period, mar);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    if (auto o = returns_.push(*x)) {
      upside_.remove(excess(*o));
      downside_.remove(squared_shortfall(*o));
    }
    upside_.add(excess(*x));
    downside_.add(squared_shortfall(*x));
    if (!returns_.full()) return std::nullopt;
    const double n = static_cast<double>(returns_.capacity());
    const double down = downside_.value() / n;
    if (!(down > 0.0)) return 0.0;
    return (upside_.value() / n) / std::sqrt(down);
  }
  std::size_t warmup_period() const { return returns_.capacity(); }

 private:
  UpsidePotentialRatio(std::size_t period, double mar) : returns_(period), mar_(mar) {}

  double excess(double x) const {
    const double d = x - mar_;
    return d > 0.0 ? d : 0.0;
  }
  double squared_shortfall(double x) const {
    const double d = x - mar_;
    const double s = d < 0.0 ? d : 0.0;
    return s * s;
  }

  RingWindow<double> returns_;
  double mar_;
  WindowSum upside_;    // Σ max(x - mar, 0)
  WindowSum downside_;  // Σ min(x - mar, 0)²
};

}  // namespace

FactoryResult build_UpsidePotentialRatio(const Params& p) {
  return build_with<Usize, F64>(p, &UpsidePotentialRatio::create);
}

}  // namespace zk
