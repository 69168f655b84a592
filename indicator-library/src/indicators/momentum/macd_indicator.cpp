/*
 * Defines MacdLines::create and the MACD kind with three outputs. Creation checks zero lengths
 * (signal with fast and slow), then fast below slow, then builds the averages and the signal
 * stage, each bounded by MAX_PERIOD.
 */
#include "kind_builders.hpp"
#include "momentum/macd.hpp"

namespace zk {

Result<MacdLines, IndicatorError> MacdLines::create(std::size_t fast, std::size_t slow, std::size_t signal) {
  if (auto e = check_fast_slow(fast, slow, "fast period must be strictly less than slow period", {signal})) return *e;
  auto averages = EmaPair::create(fast, slow);
  if (!averages) return averages.error();
  auto s = Ema::create(signal);
  if (!s) return s.error();
  return MacdLines(*averages, *s);
}

namespace {

// The MACD line of the closes with its signal line and histogram; `MacdFix` is
// this kind with the lengths 12 and 26.
class MacdIndicator : public MacdOutputs {
 public:
  static Result<MacdIndicator, IndicatorError> create(std::size_t fast, std::size_t slow, std::size_t signal) {
    auto lines = MacdLines::create(fast, slow, signal);
    if (!lines) return lines.error();
    return MacdIndicator(*lines);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    // give keeps the lines for write_outputs only when they exist, so a step without them leaves
    // the last full set in place.
    return give(lines_.push(*x));
  }
  std::size_t warmup_period() const { return lines_.warmup_period(); }

 private:
  explicit MacdIndicator(const MacdLines& lines) : lines_(lines) {}

  MacdLines lines_;
};

}  // namespace

FactoryResult build_MacdIndicator(const Params& p) {
  return build_with<Usize, Usize, Usize>(p, &MacdIndicator::create);
}

FactoryResult build_MacdFix(const Params& p) {
  // Only the signal length is a parameter; fast 12 and slow 26 go through the same checks as any
  // other lengths.
  return build_with<Usize>(p, [](std::size_t signal) { return MacdIndicator::create(12, 26, signal); });
}

}  // namespace zk
