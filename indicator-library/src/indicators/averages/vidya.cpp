#include <cmath>

#include "blocks/cmo.hpp"
#include "indicator.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The variable index dynamic average: an exponential average whose factor
// α = 2 / (n + 1) is scaled by |Chande momentum| / 100 over c closes, so a
// flat market holds the value still.
class Vidya {
 public:
  static Result<Vidya, IndicatorError> create(std::size_t n, std::size_t cmo_period) {
    if (n == 0 || cmo_period == 0) return IndicatorError::zero_period();
    auto cmo = Cmo::create(cmo_period);
    if (!cmo) return cmo.error();
    return Vidya(std::move(*cmo), 2.0 / (static_cast<double>(n) + 1.0));
  }

  std::optional<double> update(const BarContext& ctx) {
    const double x = ctx.candle.close;
    auto cmo = cmo_.push(x);
    if (!cmo) return std::nullopt;
    const double k = (std::fabs(*cmo) / 100.0) * alpha_;
    const double prev = value_ ? *value_ : x;
    return kept(value_, (1.0 - k) * prev + x * k);
  }
  std::size_t warmup_period() const { return cmo_.period() + 1; }

 private:
  Vidya(Cmo cmo, double alpha) : cmo_(std::move(cmo)), alpha_(alpha) {}

  Cmo cmo_;
  double alpha_;
  std::optional<double> value_;
};

}  // namespace

FactoryResult build_Vidya(const Params& p) { return build_with<Usize, Usize>(p, &Vidya::create); }

}  // namespace zk
