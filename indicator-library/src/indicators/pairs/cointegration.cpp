#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "blocks/pair_moments.hpp"
#include "kind_builders.hpp"
#include "pairs/least_squares.hpp"
#include "pairs/pair_input.hpp"

namespace zk {
namespace {

// An Engle-Granger test over the window: the close is regressed on the
// reference for the hedge ratio β and intercept α, the residual spreads
// z_i = c_i - (r_i β + α) of the whole window are formed with the current fit,
// and an augmented Dickey-Fuller regression without intercept of the spread's
// change on its last level and k lagged changes gives the t-statistic of the
// level's coefficient.
class Cointegration {
 public:
  static constexpr std::array<std::string_view, 3> kOutputs{"hedge_ratio", "spread", "adf_stat"};

  static Result<Cointegration, IndicatorError> create(std::size_t period, std::size_t adf_lags) {
    constexpr std::string_view too_short = "cointegration needs period >= 2*adf_lags + 4";
    // period < 2 k + 4, without overflowing for an enormous k.
    if (adf_lags > (std::numeric_limits<std::size_t>::max() - 4) / 2 || period < 2 * adf_lags + 4) {
      return IndicatorError::invalid_period(too_short);
    }
    auto moments = PairMoments::create(period, too_short);
    if (!moments) return moments.error();
    return Cointegration(std::move(*moments), adf_lags);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto p = finite_pair(ctx);
    if (!p) return std::nullopt;
    pairs_.push(p->close, p->reference);
    if (!pairs_.full()) return std::nullopt;

    const double beta = pairs_.slope_x_on_y();
    const double alpha = pairs_.mean_x() - pairs_.mean_y() * beta;
    spread_.clear();
    pairs_.window().for_each([&](const PairMoments::Pair& q) { spread_.push_back(q.first - (q.second * beta + alpha)); });
    last_ = {beta, spread_.back(), adf_statistic()};
    return beta;
  }
  std::size_t warmup_period() const { return pairs_.period(); }
  void write_outputs(std::span<double, 3> out) const { copy_outputs(last_, out); }

 private:
  Cointegration(PairMoments pairs, std::size_t lags)
      : pairs_(std::move(pairs)), lags_(lags), fit_(lags + 1), row_(lags + 1), g_(lags + 1), unit_(lags + 1), column_(lags + 1) {
    spread_.reserve(pairs_.period());
  }

  // Row t of the test regression: z[t - 1], then z[t - i] - z[t - i - 1] for
  // i = 1 … k.
  void fill_row(std::size_t t) {
    row_[0] = spread_[t - 1];
    for (std::size_t i = 1; i <= lags_; ++i) row_[i] = spread_[t - i] - spread_[t - i - 1];
  }

  double adf_statistic() {
    const std::size_t regressors = lags_ + 1;
    const std::size_t n = spread_.size();
    fit_.start(regressors);
    for (std::size_t t = regressors; t < n; ++t) {
      fill_row(t);
      fit_.add_row(row_, spread_[t] - spread_[t - 1]);
    }
    if (!fit_.eliminate()) return 0.0;
    fit_.solve_normal(g_);
    double rss = 0.0;
    for (std::size_t t = regressors; t < n; ++t) {
      fill_row(t);
      const double e = (spread_[t] - spread_[t - 1]) - dot(row_, g_);
      rss = rss + e * e;
    }
    const double sigma2 = rss / static_cast<double>(n - 2 * regressors);
    // The first diagonal entry of the inverse of X'X: the same elimination,
    // so it cannot fail where the coefficients did not.
    std::fill(unit_.begin(), unit_.end(), 0.0);
    unit_[0] = 1.0;
    fit_.solve(unit_, column_);
    const double var = sigma2 * column_[0];
    if (var <= 0.0) return 0.0;
    return g_[0] / std::sqrt(var);
  }

  PairMoments pairs_;  // (close, reference)
  std::size_t lags_;
  std::array<double, 3> last_{};
  // Working storage of one step, made once.
  std::vector<double> spread_;
  NormalEquations fit_;
  std::vector<double> row_;
  std::vector<double> g_;
  std::vector<double> unit_;    // e1
  std::vector<double> column_;  // the first column of the inverse
};

}  // namespace

FactoryResult build_Cointegration(const Params& p) { return build_with<Usize, Usize>(p, &Cointegration::create); }

}  // namespace zk
