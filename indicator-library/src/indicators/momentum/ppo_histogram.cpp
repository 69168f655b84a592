#include <cmath>

#include "averages/ema.hpp"
#include "kind_builders.hpp"
#include "momentum/ppo.hpp"

namespace zk {
namespace {

// The percentage price oscillator less its exponential signal line. An
// oscillator value that is not finite is not fed to the signal stage.
class PpoHistogram {
 public:
  // The signal length is checked before the two others.
  static Result<PpoHistogram, IndicatorError> create(std::size_t fast, std::size_t slow, std::size_t signal) {
    auto s = Ema::create(signal);
    if (!s) return s.error();
    auto ppo = Ppo::create(fast, slow);
    if (!ppo) return ppo.error();
    return PpoHistogram(*ppo, *s);
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto p = ppo_.update(ctx);
    if (!p || !std::isfinite(*p)) return std::nullopt;
    const auto s = signal_.push(*p);
    if (!s) return std::nullopt;
    return *p - *s;
  }
  std::size_t warmup_period() const { return ppo_.warmup_period() + signal_.period() - 1; }

 private:
  PpoHistogram(const Ppo& ppo, const Ema& signal) : ppo_(ppo), signal_(signal) {}

  Ppo ppo_;
  Ema signal_;
};

}  // namespace

FactoryResult build_PpoHistogram(const Params& p) {
  return build_with<Usize, Usize, Usize>(p, &PpoHistogram::create);
}

}  // namespace zk
