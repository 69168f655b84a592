#include <cmath>

#include "kind_builders.hpp"
#include "risk/tail_window.hpp"

namespace zk {
namespace {

// Expected shortfall: the mean loss over the worst k of the last N returns,
// k = floor(N (1 - c)) and at least 1; 0 when that mean is not a loss.
class ConditionalValueAtRisk {
 public:
  static Result<ConditionalValueAtRisk, IndicatorError> create(std::size_t period, double confidence) {
    auto state = tail_window(period, "conditional value-at-risk needs period >= 2", confidence);
    if (!state) return state.error();
    return ConditionalValueAtRisk(std::move(*state), tail_count(period, confidence));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(s_, ctx)) return std::nullopt;
    const auto q = s_.entries();
    double s = -0.0;
    for (std::size_t i = 0; i < worst_; ++i) s = s + q[i];
    const double mean_loss = (-s) / static_cast<double>(worst_);
    return mean_loss > 0.0 ? mean_loss : 0.0;
  }
  std::size_t warmup_period() const { return s_.period(); }

 private:
  ConditionalValueAtRisk(SortedWindow state, std::size_t worst) : s_(std::move(state)), worst_(worst) {}

  // floor(N (1 - c)), at least 1. 1 - c is rarely exact (1 - 0.9 is
  // 0.09999999999999998), so a product that lands just short of a whole
  // number would lose a whole return from the tail: a product within 1e-9 of
  // a whole number counts as that number. 0 < c < 1 keeps the count in 0..N.
  static std::size_t tail_count(std::size_t period, double confidence) {
    const double product = static_cast<double>(period) * (1.0 - confidence);
    const double nearest = std::round(product);
    const double whole = std::fabs(product - nearest) <= 1e-9 ? nearest : std::floor(product);
    const auto k = static_cast<std::size_t>(whole);
    return k == 0 ? 1 : k;
  }

  SortedWindow s_;
  std::size_t worst_;  // how many of the worst returns are averaged, fixed by N and c
};

}  // namespace

FactoryResult build_ConditionalValueAtRisk(const Params& p) {
  return build_with<Usize, F64>(p, &ConditionalValueAtRisk::create);
}

}  // namespace zk
