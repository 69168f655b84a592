#include <vector>

#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"
#include "pairs/pair_input.hpp"

namespace zk {
namespace {

// The variance ratio of the spread c - r over the window: the population
// variance of its q-step changes (every run of q consecutive one-step
// changes) over q times that of its one-step changes. Near 1 for a random
// walk, below 1 for a spread that reverts; 1 when the one-step changes do
// not vary.
class VarianceRatio {
 public:
  static Result<VarianceRatio, IndicatorError> create(std::size_t period, std::size_t q) {
    if (q < 2) return IndicatorError::invalid_period("variance ratio needs q >= 2");
    if (q > MAX_PERIOD) return IndicatorError::period_too_long();
    if (period < q + 2) return IndicatorError::invalid_period("variance ratio needs period >= q + 2");
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    return VarianceRatio(period, q);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_spread(spreads_, ctx)) return std::nullopt;
    changes_.clear();
    double sum = 0.0;
    for (std::size_t i = 0; i + 1 < spreads_.size(); ++i) {
      const double d = spreads_[i + 1] - spreads_[i];
      changes_.push_back(d);
      sum = sum + d;
    }
    const double m = static_cast<double>(changes_.size());
    const double mu = sum / m;
    double squares = 0.0;
    for (double d : changes_) squares = squares + (d - mu) * (d - mu);
    const double one_step = squares / m;
    if (one_step <= 0.0) return 1.0;

    const double q = static_cast<double>(q_);
    const double drift = mu * q;
    const std::size_t runs = changes_.size() + 1 - q_;
    double deviations = 0.0;
    for (std::size_t start = 0; start < runs; ++start) {
      double s = changes_[start];
      for (std::size_t k = 1; k < q_; ++k) s = s + changes_[start + k];
      deviations = deviations + (s - drift) * (s - drift);
    }
    const double q_step = deviations / static_cast<double>(runs);
    return q_step / (one_step * q);
  }
  std::size_t warmup_period() const { return spreads_.capacity(); }

 private:
  VarianceRatio(std::size_t period, std::size_t q) : spreads_(period), q_(q) { changes_.reserve(period); }

  RingWindow<double> spreads_;
  std::vector<double> changes_;  // the window's one-step changes, oldest first
  std::size_t q_;
};

}  // namespace

FactoryResult build_VarianceRatio(const Params& p) { return build_with<Usize, Usize>(p, &VarianceRatio::create); }

}  // namespace zk
