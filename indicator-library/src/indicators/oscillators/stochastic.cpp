#include <array>
#include <span>
#include <string_view>

#include "averages/sma.hpp"
#include "blocks/window_extreme.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// %K places the close inside the range of the last k candles, %D is its
// simple average over d values; a range of 0 gives %K 50.
class Stochastic {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"k", "d"};

  static Result<Stochastic, IndicatorError> create(std::size_t k, std::size_t d) {
    if (k == 0 || d == 0) return IndicatorError::zero_period();
    if (k > MAX_PERIOD) return IndicatorError::period_too_long();
    auto sma = Sma::create(d);
    if (!sma) return sma.error();
    return Stochastic(k, std::move(*sma));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto e = range_.push_extremes(c.high, c.low);
    if (!e) return std::nullopt;
    const double width = e->highest - e->lowest;
    k_ = width != 0.0 ? ((c.close - e->lowest) * 100.0) / width : 50.0;
    const auto d = d_line_.push(k_);
    if (!d) return std::nullopt;
    d_ = *d;
    return k_;
  }
  std::size_t warmup_period() const { return range_.period() + d_line_.period() - 1; }
  void write_outputs(std::span<double, 2> out) const {
    out[0] = k_;
    out[1] = d_;
  }

 private:
  Stochastic(std::size_t k, Sma d_line) : range_(k), d_line_(std::move(d_line)) {}

  double k_ = 0.0;
  double d_ = 0.0;
  WindowRange<TieGoesTo::Newest> range_;  // of the last k candles
  Sma d_line_;
};

}  // namespace

FactoryResult build_Stochastic(const Params& p) { return build_with<Usize, Usize>(p, &Stochastic::create); }

}  // namespace zk
