#include <cmath>
#include <vector>

#include "blocks/ring_window.hpp"
#include "blocks/window_fit.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The sample entropy of the last N closes: of the pairs of templates of m
// closes that match within r = r_factor × the window's standard deviation,
// the share that still match when extended by one close, as -ln(A / B). No
// extended match gives ln(B), the bound of a single one; no match at all, or
// a window without spread, gives 0.
class SampleEntropy {
 public:
  static Result<SampleEntropy, IndicatorError> create(std::size_t period, std::size_t m, double r_factor) {
    if (period == 0 || m == 0) return IndicatorError::zero_period();
    if (m > period || period - m < 2) return IndicatorError::invalid_period("sample entropy needs period >= m + 2");
    if (!finite_positive(r_factor)) {
      return IndicatorError::invalid_parameter("sample entropy r_factor must be finite and positive");
    }
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    return SampleEntropy(period, m, r_factor);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(closes_, ctx)) return std::nullopt;
    scratch_.clear();
    closes_.for_each([&](double y) { scratch_.push_back(y); });

    const std::size_t n = scratch_.size();
    const double mean = window_mean(closes_);
    double squares = -0.0;
    for (double y : scratch_) squares = squares + (y - mean) * (y - mean);
    double variance = squares / static_cast<double>(n);
    if (!(variance > 0.0)) variance = 0.0;
    if (variance == 0.0) return 0.0;
    const double r = std::sqrt(variance) * r_factor_;

    const auto near = [&](std::size_t a, std::size_t b) { return std::fabs(scratch_[a] - scratch_[b]) <= r; };
    std::size_t matches = 0;   // B: templates of m closes
    std::size_t extended = 0;  // A: of those, still matching over m + 1
    const std::size_t last_start = n - m_ - 1;
    for (std::size_t k = 0; k < last_start; ++k) {
      for (std::size_t l = k + 1; l <= last_start; ++l) {
        std::size_t i = 0;
        while (i < m_ && near(k + i, l + i)) ++i;
        if (i < m_) continue;
        ++matches;
        if (near(k + m_, l + m_)) ++extended;
      }
    }
    if (matches == 0) return 0.0;
    if (extended > 0) return -std::log(static_cast<double>(extended) / static_cast<double>(matches));
    return std::log(static_cast<double>(matches));
  }
  std::size_t warmup_period() const { return closes_.capacity(); }

 private:
  SampleEntropy(std::size_t period, std::size_t m, double r_factor) : closes_(period), m_(m), r_factor_(r_factor) {
    scratch_.reserve(period);
  }

  RingWindow<double> closes_;
  std::vector<double> scratch_;  // the window, oldest first
  std::size_t m_;
  double r_factor_;
};

}  // namespace

FactoryResult build_SampleEntropy(const Params& p) {
  return build_with<Usize, Usize, F64>(p, &SampleEntropy::create);
}

}  // namespace zk
