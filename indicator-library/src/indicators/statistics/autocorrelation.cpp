#include "blocks/ring_window.hpp"
#include "blocks/window_fit.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"
#include "statistics/all_equal.hpp"

namespace zk {
namespace {

// The correlation of the last N closes with themselves L steps later, both
// about the one window mean and scaled by the whole window's sum of squares.
class Autocorrelation {
 public:
  static Result<Autocorrelation, IndicatorError> create(std::size_t period, std::size_t lag) {
    if (lag == 0) return IndicatorError::invalid_period("autocorrelation lag must be >= 1");
    if (period <= lag) return IndicatorError::invalid_period("autocorrelation needs period > lag");
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    return Autocorrelation(period, lag);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(closes_, ctx)) return std::nullopt;
    if (all_equal(closes_)) return 0.0;
    const double mean = window_mean(closes_);
    // One pass gives both sums, each in its own order: the squares over
    // every position, the lagged products over the positions from L on.
    double squares = 0.0;
    double products = 0.0;
    for (std::size_t i = 0; i < closes_.size(); ++i) {
      const double d = closes_[i] - mean;
      squares = squares + d * d;
      if (i >= lag_) products = products + d * (closes_[i - lag_] - mean);
    }
    if (squares == 0.0) return 0.0;
    return products / squares;
  }
  std::size_t warmup_period() const { return closes_.capacity(); }

 private:
  Autocorrelation(std::size_t period, std::size_t lag) : closes_(period), lag_(lag) {}

  RingWindow<double> closes_;
  std::size_t lag_;
};

}  // namespace

FactoryResult build_Autocorrelation(const Params& p) { return build_with<Usize, Usize>(p, &Autocorrelation::create); }

}  // namespace zk
