#include <cstdint>

#include "blocks/window_extreme.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The direction of a line-break chart on the closes. A close beyond the
// newest line in the chart's direction draws a new line that way; one beyond
// every one of the last N lines the other way draws a reversal line; anything
// else draws nothing and repeats the direction. The first close is the first
// line, and there is no direction until a close leaves it.
class ThreeLineBreak {
 public:
  static Result<ThreeLineBreak, IndicatorError> create(std::size_t lines) {
    if (auto e = check_period(lines)) return *e;
    return ThreeLineBreak(lines);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const double close = c.close;
    if (!newest_) {
      add_line(close);
      return std::nullopt;
    }
    if (direction_ < 0) {
      if (close < *newest_) return draw(close, -1);
      if (close > lines_.extremes().highest) return draw(close, 1);
      return -1.0;
    }
    if (close > *newest_) return draw(close, 1);
    if (close < lines_.extremes().lowest) return draw(close, -1);
    if (direction_ > 0) return 1.0;
    return std::nullopt;
  }
  // The fewest candles before a value: the first line, then a close off it.
  std::size_t warmup_period() const { return 2; }

 private:
  explicit ThreeLineBreak(std::size_t lines) : lines_(lines) {}

  void add_line(double close) {
    newest_ = close;
    lines_.push(close);
  }
  double draw(double close, std::int8_t direction) {
    add_line(close);
    direction_ = direction;
    return direction;
  }

  // The highest and lowest of the last N lines are all that is read of them
  // besides the newest.
  WindowRange<> lines_;
  std::optional<double> newest_;
  std::int8_t direction_ = 0;
};

}  // namespace

FactoryResult build_ThreeLineBreak(const Params& p) { return build_with<Usize>(p, &ThreeLineBreak::create); }

}  // namespace zk
