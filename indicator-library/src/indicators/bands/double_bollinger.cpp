#include "bands/bollinger.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Two pairs of Bollinger bands on one window: the outer pair at k_outer
// standard deviations (the core's own bands) and the inner pair at k_inner.
class DoubleBollinger {
 public:
  static constexpr std::array<std::string_view, 5> kOutputs{"upper_outer", "upper_inner", "middle", "lower_inner",
                                                            "lower_outer"};

  // The multipliers are checked before the window length.
  static Result<DoubleBollinger, IndicatorError> create(std::size_t period, double k_inner, double k_outer) {
    if (!finite_positive(k_inner) || !finite_positive(k_outer)) return IndicatorError::non_positive_multiplier();
    if (!(k_inner < k_outer)) return IndicatorError::invalid_period("double bollinger requires k_outer > k_inner");
    auto core = BollingerBands::create(period, k_outer);
    if (!core) return core.error();
    return DoubleBollinger(std::move(*core), k_inner);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto v = core_.push(ctx.candle.close);
    if (!v) return std::nullopt;
    last_ = *v;
    return v->upper;
  }
  std::size_t warmup_period() const { return core_.warmup_period(); }

  void write_outputs(std::span<double, 5> out) const {
    out[0] = last_.upper;
    out[1] = last_.stddev * k_inner_ + last_.middle;
    out[2] = last_.middle;
    out[3] = last_.middle - last_.stddev * k_inner_;
    out[4] = last_.lower;
  }

 private:
  DoubleBollinger(BollingerBands core, double k_inner) : core_(std::move(core)), k_inner_(k_inner) {}

  BollingerBands core_;
  double k_inner_;
  BollingerValues last_{};
};

}  // namespace

FactoryResult build_DoubleBollinger(const Params& p) {
  return build_with<Usize, F64, F64>(p, &DoubleBollinger::create);
}

}  // namespace zk
