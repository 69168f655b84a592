#pragma once

#include <cmath>

#include "blocks/candle_pattern.hpp"
#include "blocks/candle_terms.hpp"

namespace zk {

// The tests that several candlestick rules share, beyond the candle terms.
// Bars are numbered from the oldest, as in the rules: b1 is the first bar of
// the pattern.

// +1 when the bullish conditions hold, else -1 when the bearish ones do, else
// 0: a pattern that could read both ways reads bullish.
inline double pattern_sign(bool bullish_pattern, bool bearish_pattern) {
  if (bullish_pattern) return 1.0;
  return bearish_pattern ? -1.0 : 0.0;
}

// A bar with a range and a body of at most a tenth of it. A flat bar is no
// doji: it has no range to measure the body against.
inline bool is_doji(const Candle& b) {
  const double range = candle_range(b);
  return range > 0.0 && candle_body(b) <= 0.1 * range;
}

// A bar that is nearly all body: at least 95 % of a positive range.
inline bool nearly_all_body(const Candle& b) {
  const double range = candle_range(b);
  return range > 0.0 && candle_body(b) >= 0.95 * range;
}

// Two prices equal within a thousandth of the larger magnitude. The tolerance
// follows the price level, so it is 0 at zero and only exact equality passes.
inline bool near_price(double a, double b) {
  return std::fabs(a - b) <= std::fmax(std::fabs(a), std::fabs(b)) * 0.001;
}

// A bar that moves at least half its positive range in the pattern's
// direction: `move` is close minus open for a bullish pattern and open minus
// close for a bearish one, so a bar of the other colour never qualifies.
inline bool strong_move(const Candle& b, double move) {
  const double range = candle_range(b);
  return range > 0.0 && move >= 0.5 * range;
}

// A doji at the top of its range: an upper shadow of at most `max_upper` and
// a lower shadow of at least `min_lower` of the range.
inline bool doji_at_top(const Candle& b, double max_upper, double min_lower) {
  const double range = candle_range(b);
  return is_doji(b) && upper_shadow(b) <= max_upper * range && lower_shadow(b) >= min_lower * range;
}

// A doji with long shadows on both sides, each at least 30 % of the range.
inline bool long_legged_shape(const Candle& b) {
  const double range = candle_range(b);
  return is_doji(b) && upper_shadow(b) >= 0.3 * range && lower_shadow(b) >= 0.3 * range;
}

// A body of at least `min_body` of the range that opens at one end of it
// (within 5 % of the range): +1 for a bullish bar opening at the low, -1 for
// a bearish bar opening at the high.
inline double opens_at_extreme(const Candle& b, double min_body) {
  const double range = candle_range(b);
  if (!(range > 0.0 && candle_body(b) >= min_body * range)) return 0.0;
  return pattern_sign(bullish(b) && b.open - b.low <= 0.05 * range, bearish(b) && b.high - b.open <= 0.05 * range);
}

// A small body at the top of a bar with a long lower shadow. The hammer and
// the hanging man are this one shape read with opposite signs, as are the
// inverted hammer and the shooting star with the shape turned over.
inline bool hammer_shape(const Candle& b) {
  const double body = candle_body(b);
  return candle_range(b) > 0.0 && b.close != b.open && upper_shadow(b) <= body && lower_shadow(b) >= body + body;
}
inline bool inverted_hammer_shape(const Candle& b) {
  const double body = candle_body(b);
  return candle_range(b) > 0.0 && b.close != b.open && lower_shadow(b) <= body && upper_shadow(b) >= body + body;
}

// The opening of the in-neck, on-neck and thrusting lines: a bearish bar with
// a body of at least half its range, then a bullish bar opening below its low.
// The three differ only in where the second bar closes.
inline bool neck_setup(const Candle& b1, const Candle& b2) {
  return strong_move(b1, b1.open - b1.close) && bearish(b1) && bullish(b2) && b2.open < b1.low;
}

// Three rising bullish bars, each opening within the body before it, and the
// falling bearish mirror: the soldiers and crows that the advance block and
// the three-line strike start from.
inline bool three_soldiers(const Candle& b1, const Candle& b2, const Candle& b3) {
  return bullish(b1) && bullish(b2) && bullish(b3) && b1.close < b2.close && b2.close < b3.close &&
         b1.open <= b2.open && b2.open <= b1.close && b2.open <= b3.open && b3.open <= b2.close;
}
inline bool three_crows(const Candle& b1, const Candle& b2, const Candle& b3) {
  return bearish(b1) && bearish(b2) && bearish(b3) && b1.close > b2.close && b2.close > b3.close &&
         b1.close <= b2.open && b2.open <= b1.open && b2.close <= b3.open && b3.open <= b2.open;
}

// The first two bars of both two-crow patterns: a bullish bar, then a bearish
// bar closing above its close.
inline bool two_crows_setup(const Candle& b1, const Candle& b2) {
  return bullish(b1) && bearish(b2) && b2.close > b1.close;
}

// Two bars of one colour, the second opening beyond the first close in their
// direction, then a bar of the other colour opening inside the second body:
// where the third bar closes tells the gap patterns apart.
inline bool rising_gap_pullback(const Candle& b1, const Candle& b2, const Candle& b3) {
  return bullish(b1) && bullish(b2) && b2.open > b1.close && bearish(b3) && b2.open < b3.open &&
         b3.open < b2.close;
}
inline bool falling_gap_pullback(const Candle& b1, const Candle& b2, const Candle& b3) {
  return bearish(b1) && bearish(b2) && b2.open < b1.close && bullish(b3) && b2.close < b3.open &&
         b3.open < b2.open;
}

// A bar strictly inside the one before it: a lower high and a higher low.
inline bool inside_bar(const Candle& outer, const Candle& inner) {
  return inner.high < outer.high && inner.low > outer.low;
}

// The first four bars of the rising and falling three methods: a strong first
// bar (`move` as in strong_move), then three bars of any colour, each with a
// shorter body and within the first bar's range, its ends included.
inline bool held_by_first(const Candle& first, double move, const Candle& b) {
  return candle_body(b) < move && b.high <= first.high && b.low >= first.low;
}
inline bool three_methods_hold(const Candle& b1, double move, const Candle& b2, const Candle& b3, const Candle& b4) {
  return strong_move(b1, move) && held_by_first(b1, move, b2) && held_by_first(b1, move, b3) &&
         held_by_first(b1, move, b4);
}

// Two-bar rules that three-bar patterns confirm with a third bar.

// The second body covers a strictly shorter first body of the other colour;
// either edge may be equal, since the bodies' lengths already differ.
inline double engulfing_rule(const Candle& b1, const Candle& b2) {
  if (!(b1.close != b1.open && candle_body(b1) < candle_body(b2))) return 0.0;
  return pattern_sign(b2.close >= b1.open && b2.open <= b1.close && bullish(b2) && bearish(b1),
                      bearish(b2) && bullish(b1) && b2.close <= b1.open && b2.open >= b1.close);
}

// The second body lies within a strictly longer first body of the other
// colour, its edges included.
inline double harami_rule(const Candle& b1, const Candle& b2) {
  if (!(b2.close != b2.open && b1.close != b1.open && candle_body(b2) < candle_body(b1))) return 0.0;
  return pattern_sign(b2.close <= b1.open && b2.open >= b1.close && bullish(b2) && bearish(b1),
                      bearish(b2) && bullish(b1) && b2.open <= b1.close && b2.close >= b1.open);
}

// A two-bar sign kept only when the third bar moves on in its direction:
// a bullish third bar closing above `level`, or a bearish one closing below.
inline double confirmed_by_third(double sign, const Candle& b3, double level) {
  if (sign > 0.0) return bullish(b3) && b3.close > level ? 1.0 : 0.0;
  if (sign < 0.0) return bearish(b3) && b3.close < level ? -1.0 : 0.0;
  return 0.0;
}

}  // namespace zk
