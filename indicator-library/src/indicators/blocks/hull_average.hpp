#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include "bar_context.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The three stage lengths of the Hull-style averages for a period p
// (1 <= p <= MAX_PERIOD): half = p / 2, full = p and root = round(√p), half
// and root at least 1.
struct HullLengths {
  std::size_t half;
  std::size_t full;
  std::size_t root;

  static HullLengths of(std::size_t p) {
    // √p is at most 4096 here, so the conversion cannot overflow.
    const auto root = static_cast<std::size_t>(std::round(std::sqrt(static_cast<double>(p))));
    return {p / 2 > 0 ? p / 2 : 1, p, root > 0 ? root : 1};
  }

  // The first value comes once the full stage has one and the root stage has
  // filled behind it.
  std::size_t warmup() const { return full + root - 1; }
};

// The Hull construction on a smoothing stage (`Wma` for `Hma`, `Ema` for
// `Ehma`): a root-length stage over 2 half(x) - full(x). The half and full
// stages take every finite close, the root stage every finite combination;
// a non-finite close changes nothing, a non-finite combination leaves the root
// stage as it was.
template <class Stage>
class HullAverage {
 public:
  // Checks p (zero, then the MAX_PERIOD bound).
  static Result<HullAverage, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    const HullLengths n = HullLengths::of(period);
    auto half = Stage::create(n.half);
    if (!half) return half.error();
    auto full = Stage::create(n.full);
    if (!full) return full.error();
    auto root = Stage::create(n.root);
    if (!root) return root.error();
    return HullAverage(std::move(*half), std::move(*full), std::move(*root), n.warmup());
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    auto h = half_.push(*x);
    auto f = full_.push(*x);
    if (!h || !f) return std::nullopt;
    const double d = (*h + *h) - *f;
    if (!std::isfinite(d)) return std::nullopt;
    return root_.push(d);
  }
  std::size_t warmup_period() const { return warmup_; }

 private:
  HullAverage(Stage half, Stage full, Stage root, std::size_t warmup)
      : half_(std::move(half)), full_(std::move(full)), root_(std::move(root)), warmup_(warmup) {}

  Stage half_;
  Stage full_;
  Stage root_;
  std::size_t warmup_;
};

}  // namespace zk
