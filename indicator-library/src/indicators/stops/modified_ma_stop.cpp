#include <span>
#include <utility>

#include "blocks/trailing_run.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// A stop that trails Wilder's smoothed average of the closes: the mean of the
// first N closes, then ((N - 1) average + c) / N. The first value starts long
// unless the close is below the average; a flip puts the stop at the current
// average.
class ModifiedMaStop {
 public:
  static constexpr auto kOutputs = TrailingRun::kOutputs;

  static Result<ModifiedMaStop, IndicatorError> create(std::size_t period) {
    auto average = ValueWindow::create(period);
    if (!average) return average.error();
    return ModifiedMaStop(std::move(*average));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const double c = ctx.candle.close;
    if (average_.value) {
      const double n = static_cast<double>(average_.period);
      average_.value = ((-1.0 + n) * *average_.value + c) / n;
    } else if (!average_.seed_mean(c)) {
      return std::nullopt;
    }
    const double a = *average_.value;
    if (!run_.started()) {
      run_.start(c < a ? -1.0 : 1.0, a);
    } else {
      run_.advance(c, a, a, a, a);
    }
    return run_.stop;
  }
  std::size_t warmup_period() const { return average_.period; }
  void write_outputs(std::span<double, 2> out) const { run_.write_outputs(out); }

 private:
  explicit ModifiedMaStop(ValueWindow average) : average_(std::move(average)) {}

  ValueWindow average_;  // the seed ring and its sum, then the average
  TrailingRun run_;
};

}  // namespace

FactoryResult build_ModifiedMaStop(const Params& p) { return build_with<Usize>(p, &ModifiedMaStop::create); }

}  // namespace zk
