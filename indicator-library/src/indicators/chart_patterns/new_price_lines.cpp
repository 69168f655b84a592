#include <cstdint>

#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// Runs of strictly higher and strictly lower closes; a run of `count` or more
// reads as exhaustion: -1 after rising closes, +1 after falling ones. An equal
// close ends both runs.
class NewPriceLines {
 public:
  explicit NewPriceLines(std::size_t count) : count_(count) {}

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    if (!previous_) {
      previous_ = c.close;
      return std::nullopt;
    }
    if (c.close > *previous_) {
      ++higher_;
      lower_ = 0;
    } else if (c.close < *previous_) {
      ++lower_;
      higher_ = 0;
    } else {
      higher_ = 0;
      lower_ = 0;
    }
    previous_ = c.close;
    if (higher_ >= count_) return -1.0;
    if (lower_ >= count_) return 1.0;
    return 0.0;
  }
  std::size_t warmup_period() const { return 2; }

 private:
  std::optional<double> previous_;
  std::uint64_t count_;
  std::uint64_t higher_ = 0;
  std::uint64_t lower_ = 0;
};

}  // namespace

FactoryResult build_NewPriceLines(const Params& p) {
  return build_with<Usize>(p, [](std::size_t count) -> Result<NewPriceLines, IndicatorError> {
    if (count < 2) return IndicatorError::invalid_period("new price lines count must be >= 2");
    if (count > MAX_PERIOD) return IndicatorError::period_too_long();
    return NewPriceLines(count);
  });
}

}  // namespace zk
