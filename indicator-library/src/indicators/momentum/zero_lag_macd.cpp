#include "averages/zlema.hpp"
#include "kind_builders.hpp"
#include "momentum/macd.hpp"

namespace zk {
namespace {

// The MACD construction on zero-lag averages: the line is the fast zero-lag
// average of the closes less the slow one, its signal a zero-lag average of
// the line. Each stage refuses a non-finite input without changing, so a line
// that is not finite leaves the signal as it was.
class ZeroLagMacd : public MacdOutputs {
 public:
  // Every length against zero, fast below slow, then each stage's own checks
  // in the order fast, slow, signal.
  static Result<ZeroLagMacd, IndicatorError> create(std::size_t fast, std::size_t slow, std::size_t signal) {
    if (auto e = check_fast_slow(fast, slow, "ZeroLagMACD fast period must be strictly less than slow", {signal})) {
      return *e;
    }
    auto f = Zlema::create(fast);
    if (!f) return f.error();
    auto s = Zlema::create(slow);
    if (!s) return s.error();
    auto sig = Zlema::create(signal);
    if (!sig) return sig.error();
    return ZeroLagMacd(std::move(*f), std::move(*s), std::move(*sig));
  }

  std::optional<double> update(const BarContext& ctx) {
    const double x = ctx.candle.close;
    const auto f = fast_.push(x);
    const auto s = slow_.push(x);
    if (!f || !s) return std::nullopt;
    return give(macd_signal_step(signal_, *f, *s));
  }
  // The slow stage's warm-up, then the signal's less the shared bar; with
  // every length within MAX_PERIOD the sum is far from overflowing.
  std::size_t warmup_period() const { return slow_.warmup_period() + signal_.warmup_period() - 1; }

 private:
  ZeroLagMacd(Zlema fast, Zlema slow, Zlema signal)
      : fast_(std::move(fast)), slow_(std::move(slow)), signal_(std::move(signal)) {}

  Zlema fast_;
  Zlema slow_;
  Zlema signal_;
};

}  // namespace

FactoryResult build_ZeroLagMacd(const Params& p) {
  return build_with<Usize, Usize, Usize>(p, &ZeroLagMacd::create);
}

}  // namespace zk
