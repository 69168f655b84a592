/*
 * Subtracts Aroon down from Aroon up on a shared AroonCore, giving no value until that core's
 * window of n + 1 bars is full.
 */
#include "trend/aroon.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// Aroon up minus Aroon down, from -100 to 100.
class AroonOscillator {
 public:
  // The period checks are AroonCore's, so a zero or overlong n fails the same way as in Aroon.
  static Result<AroonOscillator, IndicatorError> create(std::size_t period) {
    auto core = AroonCore::create(period);
    if (!core) return core.error();
    return AroonOscillator(std::move(*core));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    auto lines = core_.push(ctx.candle);
    if (!lines) return std::nullopt;
    // Up 100 with down 40 gives 60; equal lines give 0.
    return lines->up - lines->down;
  }
  std::size_t warmup_period() const { return core_.warmup_period(); }

 private:
  explicit AroonOscillator(AroonCore core) : core_(std::move(core)) {}

  AroonCore core_;
};

}  // namespace

FactoryResult build_AroonOscillator(const Params& p) { return build_with<Usize>(p, &AroonOscillator::create); }

}  // namespace zk
