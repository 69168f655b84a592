#include <algorithm>

#include "averages/ema.hpp"
#include "kind_builders.hpp"
#include "momentum/macd.hpp"

namespace zk {
namespace {

// Elder's impulse: +1 when both the trend average and the MACD histogram rose
// since the last bar at which both existed, -1 when both fell, 0 otherwise.
// The first value therefore comes one bar after the first bar with both.
class ElderImpulse {
 public:
  // The trend length first, then the MACD lengths.
  static Result<ElderImpulse, IndicatorError> create(std::size_t trend, std::size_t fast, std::size_t slow,
                                                     std::size_t signal) {
    auto t = Ema::create(trend);
    if (!t) return t.error();
    auto lines = MacdLines::create(fast, slow, signal);
    if (!lines) return lines.error();
    return ElderImpulse(*t, *lines);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    const auto t = trend_.push(*x);
    const auto lines = lines_.push(*x);
    if (!lines || !t) return std::nullopt;
    const double h = lines->histogram;
    const std::optional<Pair> before = previous_;
    previous_ = Pair{*t, h};
    if (!before) return std::nullopt;
    if (*t > before->trend && h > before->histogram) return 1.0;
    if (*t < before->trend && h < before->histogram) return -1.0;
    return 0.0;
  }
  std::size_t warmup_period() const { return std::max(trend_.period(), lines_.warmup_period()) + 1; }

 private:
  struct Pair {
    double trend;
    double histogram;
  };

  ElderImpulse(const Ema& trend, const MacdLines& lines) : trend_(trend), lines_(lines) {}

  Ema trend_;
  MacdLines lines_;
  std::optional<Pair> previous_;
};

}  // namespace

FactoryResult build_ElderImpulse(const Params& p) {
  return build_with<Usize, Usize, Usize, Usize>(p, &ElderImpulse::create);
}

}  // namespace zk
