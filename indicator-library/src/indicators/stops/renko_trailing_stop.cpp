#include <cmath>

#include "kind_builders.hpp"

namespace zk {
namespace {

// A stop one brick of size b behind an anchor that moves only by whole bricks
// in the direction of the run; a close more than a brick beyond the anchor
// against the run turns it and re-anchors at that close.
class RenkoTrailingStop {
 public:
  static Result<RenkoTrailingStop, IndicatorError> create(double brick) {
    if (!finite_positive(brick)) return IndicatorError::non_positive_multiplier();
    return RenkoTrailingStop(brick);
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto close = finite_close(ctx);
    if (!close) return std::nullopt;
    const double c = *close;
    const double b = brick_;
    if (!anchor_) {
      anchor_ = c;
      return c - b;
    }
    double& anchor = *anchor_;
    if (up_) {
      if (anchor - b > c) {
        up_ = false;
        anchor = c;
        return c + b;
      }
      // Bricks stay doubles: no conversion of a quotient to an integer.
      const double bricks = std::floor((c - anchor) / b);
      if (bricks >= 1.0) anchor = anchor + bricks * b;
      return anchor - b;
    }
    if (c > anchor + b) {
      up_ = true;
      anchor = c;
      return c - b;
    }
    const double bricks = std::floor((anchor - c) / b);
    if (bricks >= 1.0) anchor = anchor - bricks * b;
    return anchor + b;
  }
  std::size_t warmup_period() const { return 1; }

 private:
  explicit RenkoTrailingStop(double brick) : brick_(brick) {}

  std::optional<double> anchor_;
  double brick_;
  bool up_ = true;
};

}  // namespace

FactoryResult build_RenkoTrailingStop(const Params& p) { return build_with<F64>(p, &RenkoTrailingStop::create); }

}  // namespace zk
