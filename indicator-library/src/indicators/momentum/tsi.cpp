#include <cmath>

#include "averages/ema.hpp"
#include "kind_builders.hpp"
#include "momentum/close_change.hpp"

namespace zk {
namespace {

// The true strength index: 100 × the one-bar change smoothed twice (r, then s)
// over its magnitude smoothed the same way; 0 while the smoothed magnitude is
// exactly 0. The magnitude chain always takes its input, even while the
// change chain is still seeding.
class Tsi {
 public:
  // Both lengths against zero, then r and s against MAX_PERIOD.
  static Result<Tsi, IndicatorError> create(std::size_t first, std::size_t second) {
    if (first == 0 || second == 0) return IndicatorError::zero_period();
    auto r = Ema::create(first);
    if (!r) return r.error();
    auto s = Ema::create(second);
    if (!s) return s.error();
    return Tsi(*r, *s);
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto change = change_.take(ctx);
    if (!change || !std::isfinite(*change)) return std::nullopt;
    const double m = *change;
    std::optional<double> u;
    if (const auto e = momentum_.first.push(m); e && std::isfinite(*e)) u = momentum_.second.push(*e);
    const auto a = magnitude_.first.push(std::fabs(m));
    if (!a || !std::isfinite(*a)) return std::nullopt;
    const auto d = magnitude_.second.push(*a);
    if (!d || !u) return std::nullopt;
    if (*d == 0.0) return 0.0;
    return (*u * 100.0) / *d;
  }
  std::size_t warmup_period() const { return momentum_.first.period() + momentum_.second.period(); }

 private:
  struct Chain {
    Ema first;
    Ema second;
  };

  Tsi(const Ema& r, const Ema& s) : momentum_{r, s}, magnitude_{r, s} {}

  CloseChange change_;
  Chain momentum_;
  Chain magnitude_;
};

}  // namespace

FactoryResult build_Tsi(const Params& p) { return build_with<Usize, Usize>(p, &Tsi::create); }

}  // namespace zk
