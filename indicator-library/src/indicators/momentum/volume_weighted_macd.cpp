#include "averages/ema.hpp"
#include "averages/vwma.hpp"
#include "kind_builders.hpp"
#include "momentum/macd.hpp"

namespace zk {
namespace {

// The MACD construction on volume-weighted averages of the close: the line is
// the fast average less the slow one, its signal an exponential average.
class VolumeWeightedMacd : public MacdOutputs {
 public:
  // Every length against zero, fast below slow, then fast, slow and signal
  // against MAX_PERIOD.
  static Result<VolumeWeightedMacd, IndicatorError> create(std::size_t fast, std::size_t slow,
                                                           std::size_t signal) {
    if (auto e = check_fast_slow(fast, slow, "fast period must be strictly less than slow period", {signal})) {
      return *e;
    }
    auto f = Vwma::create(fast);
    if (!f) return f.error();
    auto s = Vwma::create(slow);
    if (!s) return s.error();
    auto sig = Ema::create(signal);
    if (!sig) return sig.error();
    return VolumeWeightedMacd(std::move(*f), std::move(*s), *sig);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto f = fast_.push(c.close, c.volume);
    const auto s = slow_.push(c.close, c.volume);
    if (!f || !s) return std::nullopt;
    return give(macd_signal_step(signal_, *f, *s));
  }
  std::size_t warmup_period() const { return slow_.warmup_period() + signal_.period() - 1; }

 private:
  VolumeWeightedMacd(Vwma fast, Vwma slow, const Ema& signal)
      : fast_(std::move(fast)), slow_(std::move(slow)), signal_(signal) {}

  Vwma fast_;
  Vwma slow_;
  Ema signal_;
};

}  // namespace

FactoryResult build_VolumeWeightedMacd(const Params& p) {
  return build_with<Usize, Usize, Usize>(p, &VolumeWeightedMacd::create);
}

}  // namespace zk
