#include <array>
#include <span>
#include <string_view>

#include "averages/atr.hpp"
#include "kind_builders.hpp"
#include "sequential/setup_count.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// Setup risk levels: below the lowest low of the latest completed buy setup
// by the true range of the bar that made it, and above the highest high of
// the latest completed sell setup by the true range of its bar. Of equal
// extremes the earlier bar's counts. A side that has never completed a setup
// reads NaN; nothing at all until one side has.
class TdRiskLevel {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"buy_risk", "sell_risk"};

  static Result<TdRiskLevel, IndicatorError> create(std::size_t lookback, std::size_t length) {
    auto setup = CloseSetup::create(lookback, length);
    if (!setup) return setup.error();
    return TdRiskLevel(std::move(*setup));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    // Every valid bar, the warm-up included, is the next one's previous bar.
    const double range = true_range(c, previous_close_);
    previous_close_ = c.close;
    const auto back = setup_.take(c.close);
    if (!back) return std::nullopt;
    SetupCount& count = setup_.count();
    if (c.close < *back) {
      if (!buy_extreme_ || c.low < buy_extreme_->price) buy_extreme_ = Extreme{c.low, range};
      sell_extreme_.reset();
    } else if (c.close > *back) {
      if (!sell_extreme_ || c.high > sell_extreme_->price) sell_extreme_ = Extreme{c.high, range};
      buy_extreme_.reset();
    } else {
      buy_extreme_.reset();
      sell_extreme_.reset();
    }
    count.step(c.close, *back);
    // A side completes only on a bar of its own run, which has just set or
    // kept that run's extreme.
    if (count.buy_complete()) risks_.buy = buy_extreme_->price - buy_extreme_->range;
    if (count.sell_complete()) risks_.sell = sell_extreme_->price + sell_extreme_->range;
    return risks_.value();
  }
  // The first comparison; the first value waits for a completed setup.
  std::size_t warmup_period() const { return setup_.warmup_period(); }

  void write_outputs(std::span<double, 2> out) const { risks_.write(out); }

 private:
  // A run's extreme price and the true range of the bar that made it.
  struct Extreme {
    double price;
    double range;
  };

  explicit TdRiskLevel(CloseSetup setup) : setup_(std::move(setup)) {}

  std::optional<double> previous_close_;
  std::optional<Extreme> buy_extreme_;
  std::optional<Extreme> sell_extreme_;
  SetupLevels risks_;
  CloseSetup setup_;
};

}  // namespace

FactoryResult build_TdRiskLevel(const Params& p) { return build_with<Usize, Usize>(p, &TdRiskLevel::create); }

}  // namespace zk
