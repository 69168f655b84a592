#include "ema.hpp"
#include "hull_lengths.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The Hull construction on exponential stages: an Ema of length round(√p)
// over 2 Ema(p / 2) - Ema(p). The half and full stages take every finite
// close; a combination that is not finite gives none and leaves the root
// stage as it was.
class Ehma {
 public:
  static Result<Ehma, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    const HullLengths n = HullLengths::of(period);
    auto half = Ema::create(n.half);
    if (!half) return half.error();
    auto full = Ema::create(n.full);
    if (!full) return full.error();
    auto root = Ema::create(n.root);
    if (!root) return root.error();
    return Ehma(*half, *full, *root, n.warmup());
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    auto h = half_.push(*x);
    auto f = full_.push(*x);
    if (!h || !f) return std::nullopt;
    const double d = (*h + *h) - *f;
    if (!std::isfinite(d)) return std::nullopt;
    return root_.push(d);
  }
  std::size_t warmup_period() const { return warmup_; }

 private:
  Ehma(const Ema& half, const Ema& full, const Ema& root, std::size_t warmup)
      : half_(half), full_(full), root_(root), warmup_(warmup) {}

  Ema half_;
  Ema full_;
  Ema root_;
  std::size_t warmup_;
};

}  // namespace

FactoryResult build_Ehma(const Params& p) { return build_with<Usize>(p, &Ehma::create); }

}  // namespace zk
