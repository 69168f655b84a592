#include "kind_builders.hpp"
#include "averages/sma.hpp"

namespace zk {
namespace {

// The triangular average: an Sma of length ⌈N/2⌉ smoothed by an Sma of length
// ⌊N/2⌋ + 1, so the first value comes with the N-th close.
class Trima {
 public:
  static Result<Trima, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    auto first = Sma::create(period - period / 2);
    if (!first) return first.error();
    auto second = Sma::create(period / 2 + 1);
    if (!second) return second.error();
    return Trima(std::move(*first), std::move(*second), period);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto m = first_.push(ctx.candle.close);
    if (!m) return std::nullopt;
    return second_.push(*m);
  }
  std::size_t warmup_period() const { return period_; }

 private:
  Trima(Sma first, Sma second, std::size_t period)
      : first_(std::move(first)), second_(std::move(second)), period_(period) {}

  Sma first_;
  Sma second_;
  std::size_t period_;
};

}  // namespace

FactoryResult build_Trima(const Params& p) { return build_with<Usize>(p, &Trima::create); }

}  // namespace zk
