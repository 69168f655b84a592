#include <optional>

#include "blocks/ring_window.hpp"
#include "blocks/window_sum.hpp"
#include "kind_builders.hpp"
#include "pairs/pair_input.hpp"

namespace zk {
namespace {

// The close's share of the combined variance of the one-step changes of the
// close and the reference over the window: 1 when only the close moves, 0
// when only the reference does, 0.5 when neither does.
//
// The four window sums are only added to and taken from, never recomputed;
// each reads exactly 0 while every term on its side of the window is zero
// (see WindowSum), so a series that has stopped moving has no variance left
// over from the moves that have left the window.
class HasbrouckInformationShare {
 public:
  static Result<HasbrouckInformationShare, IndicatorError> create(std::size_t period) {
    if (period < 2) return IndicatorError::invalid_period("information share needs period >= 2");
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    return HasbrouckInformationShare(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto p = finite_pair(ctx);
    if (!p) return std::nullopt;
    const std::optional<PricePair> before = previous_;
    previous_ = p;
    if (!before) return std::nullopt;
    const PricePair d{p->close - before->close, p->reference - before->reference};
    if (auto old = changes_.push(d)) {
      close_.remove(old->close);
      reference_.remove(old->reference);
      close_squares_.remove(old->close * old->close);
      reference_squares_.remove(old->reference * old->reference);
    }
    close_.add(d.close);
    reference_.add(d.reference);
    close_squares_.add(d.close * d.close);
    reference_squares_.add(d.reference * d.reference);
    if (!changes_.full()) return std::nullopt;
    const double vc = variance(close_squares_, close_);
    const double vr = variance(reference_squares_, reference_);
    const double s = vr + vc;
    return s > 0.0 ? vc / s : 0.5;
  }
  std::size_t warmup_period() const { return changes_.capacity() + 1; }

 private:
  explicit HasbrouckInformationShare(std::size_t period) : changes_(period) {}

  // Σ d² / N - (Σ d / N)², 0 when below 0 (or not a number).
  double variance(const WindowSum& squares, const WindowSum& sum) const {
    const double n = static_cast<double>(changes_.capacity());
    const double m = sum.value() / n;
    const double v = squares.value() / n - m * m;
    return v >= 0.0 ? v : 0.0;
  }

  std::optional<PricePair> previous_;
  RingWindow<PricePair> changes_;  // (Δc, Δr)
  WindowSum close_;
  WindowSum reference_;
  WindowSum close_squares_;
  WindowSum reference_squares_;
};

}  // namespace

FactoryResult build_HasbrouckInformationShare(const Params& p) {
  return build_with<Usize>(p, &HasbrouckInformationShare::create);
}

}  // namespace zk
