/*
 * Computes the awesome oscillator of each valid candle and subtracts its simple average over the
 * signal length. A candle that fails validation returns before either stage is fed, and a value
 * comes only once both stages give one.
 */
#include "averages/sma.hpp"
#include "kind_builders.hpp"
#include "oscillators/awesome_oscillator.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The awesome oscillator minus its own simple average over c values.
class AcceleratorOscillator {
 public:
  static Result<AcceleratorOscillator, IndicatorError> create(std::size_t fast, std::size_t slow,
                                                              std::size_t signal) {
    // The oscillator's checks run first, so their error is reported before any error about the
    // signal length.
    if (auto e = AwesomeOscillator::check(fast, slow)) return *e;
    if (auto e = check_period(signal)) return *e;
    auto ao = AwesomeOscillator::create(fast, slow);
    if (!ao) return ao.error();
    auto average = Sma::create(signal);
    if (!average) return average.error();
    return AcceleratorOscillator(std::move(*ao), std::move(*average));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const auto ao = ao_.push(ctx.candle);
    if (!ao) return std::nullopt;
    const auto average = average_.push(*ao);
    if (!average) return std::nullopt;
    return *ao - *average;
  }
  // The average needs a full window of oscillator values, the first of which falls on the
  // oscillator's own first bar; an oscillator warm-up of 34 with a signal of 5 gives 38.
  std::size_t warmup_period() const { return ao_.warmup_period() + average_.period() - 1; }

 private:
  AcceleratorOscillator(AwesomeOscillator ao, Sma average) : ao_(std::move(ao)), average_(std::move(average)) {}

  AwesomeOscillator ao_;
  Sma average_;
};

}  // namespace

FactoryResult build_AcceleratorOscillator(const Params& p) {
  return build_with<Usize, Usize, Usize>(p, &AcceleratorOscillator::create);
}

}  // namespace zk
