#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The nick-Rypock trailing reverse: a stop k = p / 100 away from the run's
// extreme close, (1 - k) times it in a long run and (1 + k) times it in a
// short one; a close strictly beyond the stop turns the run at that close.
class Nrtr {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"value", "direction"};

  static Result<Nrtr, IndicatorError> create(double percentage) {
    if (!finite_positive(percentage) || percentage >= 100.0) {
      return IndicatorError::invalid_parameter("NRTR percentage must be in (0, 100)");
    }
    return Nrtr(percentage / 100.0);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const double c = ctx.candle.close;
    if (direction_ == 0.0) {
      turn(1.0, c);
    } else if (direction_ > 0.0) {
      extreme_ = std::max(extreme_, c);
      value_ = (1.0 - k_) * extreme_;
      if (value_ > c) turn(-1.0, c);
    } else {
      extreme_ = std::min(extreme_, c);
      value_ = (1.0 + k_) * extreme_;
      if (c > value_) turn(1.0, c);
    }
    return value_;
  }
  std::size_t warmup_period() const { return 1; }
  void write_outputs(std::span<double, 2> out) const {
    out[0] = value_;
    out[1] = direction_;
  }

 private:
  explicit Nrtr(double k) : k_(k) {}

  // A new run (or the first) from the close c.
  void turn(double direction, double c) {
    direction_ = direction;
    extreme_ = c;
    value_ = (direction > 0.0 ? 1.0 - k_ : 1.0 + k_) * c;
  }

  double k_;
  double direction_ = 0.0;  // 0 until the first value, then +1 long, -1 short
  double extreme_ = 0.0;
  double value_ = 0.0;
};

}  // namespace

FactoryResult build_Nrtr(const Params& p) { return build_with<F64>(p, &Nrtr::create); }

}  // namespace zk
