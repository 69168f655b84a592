#include <cmath>
#include <cstdint>

#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"
#include "pairs/pair_input.hpp"

namespace zk {
namespace {

// Kendall's tau-b of the close and the reference over the window: how much
// more often two steps of the window are ordered alike in both series than
// oppositely, with ties in either series taken out of the denominator.
//
// The four counts are integers, so they are kept as each pair enters and
// leaves the window rather than recounted over all N (N - 1) / 2 pairs of
// positions at every step: the pair that leaves takes out its relation to
// every pair that stays, the pair that enters adds its relation to each of
// them, and the counts are exactly those of a fresh count. The denominator
// (T - reference ties)(T - close ties) is formed in doubles: as a 64-bit
// integer it would overflow for N above 92,682.
class KendallTau {
 public:
  static Result<KendallTau, IndicatorError> create(std::size_t period) {
    if (period < 2) return IndicatorError::invalid_period("Kendall tau needs period >= 2");
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    return KendallTau(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto p = finite_pair(ctx);
    if (!p) return std::nullopt;
    const std::size_t held = pairs_.size();
    const std::size_t first = pairs_.full() ? 1 : 0;
    if (first == 1) {
      const PricePair& leaving = pairs_.oldest();
      for (std::size_t i = 1; i < held; ++i) count(leaving, pairs_[i], -1);
    }
    for (std::size_t i = first; i < held; ++i) count(pairs_[i], *p, +1);
    pairs_.push(*p);
    if (!pairs_.full()) return std::nullopt;

    const double n = static_cast<double>(pairs_.capacity());
    const double total = (n * (n - 1.0)) / 2.0;
    const double den = (total - static_cast<double>(reference_ties_)) * (total - static_cast<double>(close_ties_));
    if (den == 0.0) return 0.0;
    double tau = (static_cast<double>(concordant_) - static_cast<double>(discordant_)) / std::sqrt(den);
    if (tau < -1.0) tau = -1.0;
    if (tau > 1.0) tau = 1.0;
    return tau;
  }
  std::size_t warmup_period() const { return pairs_.capacity(); }

 private:
  explicit KendallTau(std::size_t period) : pairs_(period) {}

  // +1 when a < b, -1 when a > b, 0 when equal (the values are finite).
  static int order(double a, double b) { return static_cast<int>(a < b) - static_cast<int>(a > b); }

  // Adds (by +1) or takes out (by -1) the relation of the steps a and b.
  // Without branches: on a random series each test would go either way.
  void count(const PricePair& a, const PricePair& b, std::int64_t by) {
    const int sc = order(a.close, b.close);
    const int sr = order(a.reference, b.reference);
    const int s = sc * sr;
    concordant_ += by * static_cast<std::int64_t>(s > 0);
    discordant_ += by * static_cast<std::int64_t>(s < 0);
    close_ties_ += by * static_cast<std::int64_t>(sc == 0);
    reference_ties_ += by * static_cast<std::int64_t>(sr == 0);
  }

  RingWindow<PricePair> pairs_;
  std::int64_t concordant_ = 0;
  std::int64_t discordant_ = 0;
  std::int64_t close_ties_ = 0;
  std::int64_t reference_ties_ = 0;
};

}  // namespace

FactoryResult build_KendallTau(const Params& p) { return build_with<Usize>(p, &KendallTau::create); }

}  // namespace zk
