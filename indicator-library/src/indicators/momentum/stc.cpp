#include <algorithm>
#include <optional>

#include "blocks/window_extreme.hpp"
#include "kind_builders.hpp"
#include "momentum/fast_slow.hpp"

namespace zk {
namespace {

// The Schaff trend cycle: the MACD line passed twice through a stochastic of
// its last c values, each pass smoothed toward its previous value by the
// factor k (x' = (x - prev) k + prev, no fused operation; 0 where a window has
// no range). The value is the second pass held to [0, 100]; the passes carry
// their unclamped values.
class Stc {
 public:
  // The lengths against zero, fast below slow, the factor in (0, 1], then
  // fast, slow and cycle against MAX_PERIOD.
  static Result<Stc, IndicatorError> create(std::size_t fast, std::size_t slow, std::size_t cycle, double factor) {
    if (auto e = check_fast_slow(fast, slow, "STC fast period must be strictly less than slow", {cycle})) {
      return *e;
    }
    if (!(factor > 0.0 && factor <= 1.0)) {
      return IndicatorError::invalid_period("STC factor must be a finite value in (0, 1]");
    }
    auto averages = EmaPair::create(fast, slow);
    if (!averages) return averages.error();
    if (auto e = check_period(cycle)) return *e;
    return Stc(*averages, cycle, factor);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    const auto fs = averages_.push(*x);
    if (!fs) return std::nullopt;
    const double macd = fs->fast - fs->slow;
    macd_.push(macd);
    if (!macd_.full()) return std::nullopt;
    const double k1 = smooth(stochastic(macd, macd_), first_);
    firsts_.push(k1);
    if (!firsts_.full()) return std::nullopt;
    const double k2 = smooth(stochastic(k1, firsts_), second_);
    return std::min(std::max(k2, 0.0), 100.0);
  }
  std::size_t warmup_period() const { return averages_.slow_period() + 2 * macd_.period() - 2; }

 private:
  Stc(const EmaPair& averages, std::size_t cycle, double factor)
      : averages_(averages), macd_(cycle), firsts_(cycle), factor_(factor) {}

  static double stochastic(double x, const WindowRange<>& window) {
    const double hi = window.extremes().highest;
    const double lo = window.extremes().lowest;
    return hi > lo ? ((x - lo) * 100.0) / (hi - lo) : 0.0;
  }

  // Moves x toward the previous value by the factor, and keeps the result as
  // the previous value.
  double smooth(double x, std::optional<double>& previous) const {
    if (previous) x = (x - *previous) * factor_ + *previous;
    previous = x;
    return x;
  }

  EmaPair averages_;
  WindowRange<> macd_;    // the last c MACD values
  WindowRange<> firsts_;  // the last c first-pass values
  std::optional<double> first_;
  std::optional<double> second_;
  double factor_;
};

}  // namespace

FactoryResult build_Stc(const Params& p) { return build_with<Usize, Usize, Usize, F64>(p, &Stc::create); }

}  // namespace zk
