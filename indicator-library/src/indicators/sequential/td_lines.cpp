#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <string_view>

#include "kind_builders.hpp"
#include "sequential/setup_count.hpp"
#include "validation.hpp"

namespace zk {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Setup trend lines: the resistance at the highest high of the latest
// completed buy setup, the support at the lowest low of the latest completed
// sell setup. A run's extreme starts with the run and dies with it, so a new
// run never inherits an older one's. A side that has never completed a setup
// reads NaN; nothing at all until one side has.
class TdLines {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"resistance", "support"};

  static Result<TdLines, IndicatorError> create(std::size_t lookback, std::size_t length) {
    auto setup = CloseSetup::create(lookback, length);
    if (!setup) return setup.error();
    return TdLines(std::move(*setup));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto back = setup_.take(c.close);
    if (!back) return std::nullopt;
    SetupCount& count = setup_.count();
    if (c.close < *back) {
      run_high_ = count.buy() == 0 ? c.high : std::max(run_high_, c.high);
      run_low_ = kInf;
    } else if (c.close > *back) {
      run_low_ = count.sell() == 0 ? c.low : std::min(run_low_, c.low);
      run_high_ = -kInf;
    } else {
      run_high_ = -kInf;
      run_low_ = kInf;
    }
    count.step(c.close, *back);
    if (count.buy_complete()) levels_.buy = run_high_;
    if (count.sell_complete()) levels_.sell = run_low_;
    return levels_.value();
  }
  // The first comparison; the first value waits for a completed setup.
  std::size_t warmup_period() const { return setup_.warmup_period(); }

  void write_outputs(std::span<double, 2> out) const { levels_.write(out); }

 private:
  explicit TdLines(CloseSetup setup) : setup_(std::move(setup)) {}

  SetupLevels levels_;  // the resistance (buy side) and the support
  CloseSetup setup_;
  double run_high_ = -kInf;
  double run_low_ = kInf;
};

}  // namespace

FactoryResult build_TdLines(const Params& p) { return build_with<Usize, Usize>(p, &TdLines::create); }

}  // namespace zk
