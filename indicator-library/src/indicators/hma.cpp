#include "hull_lengths.hpp"
#include "kind_builders.hpp"
#include "wma.hpp"

namespace zk {
namespace {

// The Hull average: a weighted average of length round(√p) over
// 2 Wma(p / 2) - Wma(p). The half and full stages take every close; the root
// stage only the combinations.
class Hma {
 public:
  static Result<Hma, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    const HullLengths n = HullLengths::of(period);
    auto half = Wma::create(n.half);
    if (!half) return half.error();
    auto full = Wma::create(n.full);
    if (!full) return full.error();
    auto root = Wma::create(n.root);
    if (!root) return root.error();
    return Hma(std::move(*half), std::move(*full), std::move(*root), n.warmup());
  }

  std::optional<double> update(const BarContext& ctx) {
    const double x = ctx.candle.close;
    auto h = half_.push(x);
    auto f = full_.push(x);
    if (!h || !f) return std::nullopt;
    return root_.push((*h + *h) - *f);
  }
  std::size_t warmup_period() const { return warmup_; }

 private:
  Hma(Wma half, Wma full, Wma root, std::size_t warmup)
      : half_(std::move(half)), full_(std::move(full)), root_(std::move(root)), warmup_(warmup) {}

  Wma half_;
  Wma full_;
  Wma root_;
  std::size_t warmup_;
};

}  // namespace

FactoryResult build_Hma(const Params& p) { return build_with<Usize>(p, &Hma::create); }

}  // namespace zk
