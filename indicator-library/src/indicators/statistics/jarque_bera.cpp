#include <cmath>

#include "blocks/ring_window.hpp"
#include "blocks/window_fit.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"
#include "statistics/all_equal.hpp"

namespace zk {
namespace {

// The Jarque-Bera statistic of the last N closes, (k² / 4 + s²) × N / 6 with
// s the skewness and k the excess kurtosis, both recomputed from the whole
// window about its mean at every step.
class JarqueBera {
 public:
  static Result<JarqueBera, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    if (period < 4) return IndicatorError::invalid_period("Jarque-Bera needs period >= 4");
    return JarqueBera(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(closes_, ctx)) return std::nullopt;
    if (all_equal(closes_)) return 0.0;
    const double n = static_cast<double>(closes_.capacity());
    const double mean = window_mean(closes_);
    double s2 = 0.0;
    double s3 = 0.0;
    double s4 = 0.0;
    closes_.for_each([&](double y) {
      const double d = y - mean;
      const double d2 = d * d;
      s2 = s2 + d2;
      s3 = s3 + d * d2;
      s4 = s4 + d2 * d2;
    });
    const double v = s2 / n;
    if (v == 0.0) return 0.0;
    const double skew = (s3 / n) / std::pow(v, 1.5);
    const double k = (s4 / n) / (v * v) - 3.0;
    return (k * k * 0.25 + skew * skew) * (n / 6.0);
  }
  std::size_t warmup_period() const { return closes_.capacity(); }

 private:
  explicit JarqueBera(std::size_t period) : closes_(period) {}

  RingWindow<double> closes_;
};

}  // namespace

FactoryResult build_JarqueBera(const Params& p) { return build_with<Usize>(p, &JarqueBera::create); }

}  // namespace zk
