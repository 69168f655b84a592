#include <limits>
#include <optional>
#include <vector>

#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"
#include "pairs/least_squares.hpp"
#include "pairs/pair_input.hpp"

namespace zk {
namespace {

// Whether the reference's past helps to explain the close over the window:
// the F statistic of adding k lags of the reference to a regression of the
// close on a constant and its own k lags. A regression whose normal
// equations meet a pivot below 1e-12 gives 0.
class GrangerCausality {
 public:
  static Result<GrangerCausality, IndicatorError> create(std::size_t period, std::size_t lag) {
    if (lag == 0) return IndicatorError::invalid_period("granger causality needs lag >= 1");
    if (lag > MAX_PERIOD) return IndicatorError::period_too_long();
    if (period < 3 * lag + 2) return IndicatorError::invalid_period("granger causality needs period >= 3*lag + 2");
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    return GrangerCausality(period, lag);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto p = finite_pair(ctx);
    if (!p) return std::nullopt;
    pairs_.push(*p);
    if (!pairs_.full()) return std::nullopt;
    const std::size_t k = lag_;
    const auto restricted = rss(k + 1);
    if (!restricted) return 0.0;
    const auto unrestricted = rss(2 * k + 1);
    if (!unrestricted) return 0.0;
    // n - (2k + 1) rows of freedom left, at least 1 by the period's bound.
    const double freedom = static_cast<double>(pairs_.size() - k - (2 * k + 1));
    const double f = ((*restricted - *unrestricted) / static_cast<double>(k)) / (*unrestricted / freedom);
    return f >= 0.0 ? f : 0.0;
  }
  std::size_t warmup_period() const { return pairs_.capacity(); }

 private:
  GrangerCausality(std::size_t period, std::size_t lag)
      : pairs_(period), lag_(lag), fit_(2 * lag + 1), row_(2 * lag + 1), g_(2 * lag + 1) {}

  // Row t of the design with `columns` regressors: 1, the k closes before
  // c_t, newest first, then (in the unrestricted design) the k references
  // before r_t.
  void fill_row(std::size_t t, std::size_t columns) {
    row_[0] = 1.0;
    for (std::size_t i = 1; i <= lag_; ++i) row_[i] = pairs_[t - i].close;
    if (columns > lag_ + 1) {
      for (std::size_t i = 1; i <= lag_; ++i) row_[lag_ + i] = pairs_[t - i].reference;
    }
  }

  // The residual sum of squares of the least-squares fit of c_t on the rows
  // t = k … N - 1, or none when the elimination meets a small pivot.
  std::optional<double> rss(std::size_t columns) {
    const std::size_t n = pairs_.size();
    const std::span<const double> row(row_.data(), columns);
    fit_.start(columns);
    for (std::size_t t = lag_; t < n; ++t) {
      fill_row(t, columns);
      fit_.add_row(row, pairs_[t].close);
    }
    if (!fit_.eliminate()) return std::nullopt;
    const std::span<double> g(g_.data(), columns);
    fit_.solve_normal(g);
    double total = 0.0;
    for (std::size_t t = lag_; t < n; ++t) {
      fill_row(t, columns);
      const double e = pairs_[t].close - dot(row, g);
      total = total + e * e;
    }
    return total;
  }

  RingWindow<PricePair> pairs_;
  std::size_t lag_;
  // Working storage of one step, made once.
  NormalEquations fit_;
  std::vector<double> row_;
  std::vector<double> g_;
};

}  // namespace

FactoryResult build_GrangerCausality(const Params& p) { return build_with<Usize, Usize>(p, &GrangerCausality::create); }

}  // namespace zk
