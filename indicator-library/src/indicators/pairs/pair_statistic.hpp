#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "bar_context.hpp"
#include "blocks/pair_moments.hpp"
#include "errors.hpp"
#include "pairs/pair_input.hpp"
#include "result.hpp"

namespace zk {

// What a pair kind pushes into its window moments at each accepted step: the
// close and the reference themselves, their changes since the previous
// accepted step, or their log returns (which need both positive).
enum class PairSeries { Prices, Changes, LogReturns };

// A pair kind that is one reading of the window moments of its series: `Read`
// gives the value from the full window, the step's prices and the kind's one
// setting (a risk-free level, or unused). A kind of changes or returns only
// keeps its first accepted step as the previous one, so its first value comes
// one step after the window's N-th.
template <PairSeries Series, auto Read>
class PairStatistic {
 public:
  static Result<PairStatistic, IndicatorError> create(std::size_t period, std::string_view below_two,
                                                      double setting = 0.0) {
    auto moments = PairMoments::create(period, below_two);
    if (!moments) return moments.error();
    return PairStatistic(std::move(*moments), setting);
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto p = Series == PairSeries::LogReturns ? positive_pair(ctx) : finite_pair(ctx);
    if (!p) return std::nullopt;
    if constexpr (Series == PairSeries::Prices) {
      moments_.push(p->close, p->reference);
    } else {
      const std::optional<PricePair> before = previous_;
      previous_ = p;
      if (!before) return std::nullopt;
      if constexpr (Series == PairSeries::Changes) {
        moments_.push(p->close - before->close, p->reference - before->reference);
      } else {
        moments_.push(std::log(p->close / before->close), std::log(p->reference / before->reference));
      }
    }
    if (!moments_.full()) return std::nullopt;
    return Read(moments_, *p, setting_);
  }

  std::size_t warmup_period() const { return moments_.period() + (Series == PairSeries::Prices ? 0 : 1); }

 private:
  PairStatistic(PairMoments moments, double setting) : moments_(std::move(moments)), setting_(setting) {}

  std::optional<PricePair> previous_;
  PairMoments moments_;
  double setting_;
};

// The readings that several kinds share: the slope of the close series on the
// reference series, and their correlation.
inline double pair_beta(const PairMoments& m, const PricePair&, double) { return m.slope_x_on_y(); }
inline double pair_correlation(const PairMoments& m, const PricePair&, double) { return m.correlation(); }

}  // namespace zk
