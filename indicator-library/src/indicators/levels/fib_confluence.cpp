#include <array>
#include <cstddef>
#include <span>

#include "levels/swing_levels.hpp"

namespace zk {
namespace {

struct Cluster {
  std::size_t count;
  double sum;
};

// The candidates within 3 % of `reference` (itself among them), counted and
// added in list order from -0.
Cluster fib_confluence_cluster(std::span<const double> candidates, double reference) {
  Cluster c{0, -0.0};
  for (const double x : candidates) {
    if (near_equal(x, reference, 0.03)) {
      ++c.count;
      c.sum = c.sum + x;
    }
  }
  return c;
}

// The price where the most retracement levels of the held swings gather: the
// 0.382, 0.5 and 0.618 levels of every pair of consecutive pivots are the
// candidates, each gathers those near it, and the largest gathering wins (of
// equal ones the latest). Its mean is the price, its size the strength.
struct FibConfluence {
  static constexpr std::size_t kMaxPivots = 6;
  static constexpr std::size_t kNeeded = 3;
  static constexpr std::size_t kWarmup = 3;
  static constexpr bool kMovesWithBar = false;
  static constexpr std::array<std::string_view, 2> kOutputs{"price", "strength"};

  static std::array<double, 2> of(PivotList p, std::uint64_t) {
    std::array<double, 3 * (kMaxPivots - 1)> storage;
    std::size_t n = 0;
    for (std::size_t j = 0; j + 1 < p.size(); ++j) {
      const double newer = p[j + 1].price;
      const double r = p[j].price - newer;
      storage[n++] = newer + 0.382 * r;
      storage[n++] = newer + 0.5 * r;
      storage[n++] = newer + 0.618 * r;
    }
    const std::span<const double> candidates(storage.data(), n);
    Cluster best{0, 0.0};
    for (const double r : candidates) {
      const Cluster c = fib_confluence_cluster(candidates, r);
      if (c.count >= best.count) best = c;
    }
    const double count = static_cast<double>(best.count);
    return {best.sum / count, count};
  }
};

}  // namespace

FactoryResult build_FibConfluence(const Params& p) { return build_swing_levels<FibConfluence>(p); }

}  // namespace zk
