#include <cmath>

#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

constexpr double kTolerance = 0.001;  // of the third bar's price level

// Three bearish bars shrinking into each other: a long first bar with a long
// lower shadow, a smaller second bar opening within the first body, and a
// third bar inside the second's range that opens at its high and closes at
// its low, within the tolerance.
double three_stars_in_south(const Candle& b1, const Candle& b2, const Candle& b3) {
  const double level = std::fmax(std::fabs(b3.high), std::fabs(b3.low));
  return bearish(b1) && bearish(b2) && bearish(b3) && b1.close - b1.low >= b1.open - b1.close &&
                 b1.open - b1.close > b2.open - b2.close && b1.close <= b2.open && b2.open <= b1.open &&
                 b2.close > b1.close && b2.low > b1.low && b3.high < b2.high && b3.low > b2.low &&
                 b3.close - b3.low <= level * kTolerance && b3.high - b3.open <= level * kTolerance
             ? 1.0
             : 0.0;
}

}  // namespace

FactoryResult build_ThreeStarsInSouth(const Params& p) { return build_pattern<&three_stars_in_south>(p); }

}  // namespace zk
