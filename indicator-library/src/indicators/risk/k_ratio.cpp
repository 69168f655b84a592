#include <cmath>
#include <cstddef>
#include <vector>

#include "kind_builders.hpp"
#include "risk/period_checks.hpp"

namespace zk {
namespace {

// The consistency of the cumulative return line of the last N returns: the
// slope of its least-squares line over the slope's standard error.
class KRatio {
 public:
  static Result<KRatio, IndicatorError> create(std::size_t period) {
    auto state = window_from(period, 3, "k-ratio needs period >= 3");
    if (!state) return state.error();
    std::vector<double> cumulative;
    cumulative.reserve(period);
    return KRatio(std::move(*state), std::move(cumulative));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(s_.window, ctx)) return std::nullopt;
    // Equal returns make a straight line, but their running sum rounds at
    // every step, so the fit would see a residue of a few ulps and divide the
    // slope by it. Such a window is a perfectly consistent line: 0.
    const double first = s_.window.oldest();
    bool constant = true;
    double c = 0.0;
    double total = 0.0;
    cumulative_.clear();
    s_.window.for_each([&](double r) {
      if (r != first) constant = false;
      c = c + r;
      cumulative_.push_back(c);
      total = total + c;
    });
    if (constant) return 0.0;

    const double n = static_cast<double>(s_.period);
    const double x_mean = (1.0 + n) * 0.5;
    const double c_mean = total / n;
    double sxy = 0.0;
    double sxx = 0.0;
    for (std::size_t k = 0; k < cumulative_.size(); ++k) {
      const double dx = static_cast<double>(k + 1) - x_mean;
      sxy = sxy + (cumulative_[k] - c_mean) * dx;
      sxx = sxx + dx * dx;
    }
    const double b = sxy / sxx;
    const double a = c_mean - x_mean * b;
    double sse = 0.0;
    for (std::size_t k = 0; k < cumulative_.size(); ++k) {
      const double residual = cumulative_[k] - (static_cast<double>(k + 1) * b + a);
      sse = sse + residual * residual;
    }
    if (sse <= 0.0) return 0.0;
    return b / std::sqrt((sse / (n - 2.0)) / sxx);
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  KRatio(PeriodWindow state, std::vector<double> cumulative)
      : s_(std::move(state)), cumulative_(std::move(cumulative)) {}

  PeriodWindow s_;
  std::vector<double> cumulative_;  // the cumulative returns of the window, rebuilt each step
};

}  // namespace

FactoryResult build_KRatio(const Params& p) { return build_with<Usize>(p, &KRatio::create); }

}  // namespace zk
