#include <array>

#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// Alternating swings of the highs and lows. A rising leg follows its highest
// high until a low falls the fraction t below it, which confirms that high as
// a swing; a falling leg follows its lowest low until a high rises t above it.
// The first leg is taken as rising. A value comes only with a confirmation:
// the swing price, and its direction (+1 a high, -1 a low).
class ZigZag {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"swing", "direction"};

  static Result<ZigZag, IndicatorError> make(double threshold) {
    if (!finite_positive(threshold) || !(threshold < 1.0)) {
      return IndicatorError::invalid_period("ZigZag threshold must be a finite fraction in (0, 1)");
    }
    return ZigZag(threshold);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    if (!started_) {
      started_ = true;
      direction_ = 1.0;
      extreme_ = c.high;
      return std::nullopt;
    }
    // Extending the leg comes before reversing it.
    if (direction_ > 0.0) {
      if (c.high > extreme_) {
        extreme_ = c.high;
        return std::nullopt;
      }
      if (!(c.low <= below_ * extreme_)) return std::nullopt;
      return confirm(-1.0, c.low);
    }
    if (c.low < extreme_) {
      extreme_ = c.low;
      return std::nullopt;
    }
    if (!(c.high >= above_ * extreme_)) return std::nullopt;
    return confirm(1.0, c.high);
  }
  // The earliest candle that can confirm a swing.
  std::size_t warmup_period() const { return 2; }

  void write_outputs(std::span<double, 2> out) const {
    out[0] = swing_;
    out[1] = swing_direction_;
  }

 private:
  explicit ZigZag(double threshold) : below_(1.0 - threshold), above_(threshold + 1.0) {}

  // The leg's extreme becomes the swing; a new leg starts in `direction` from
  // `start`.
  double confirm(double direction, double start) {
    swing_ = extreme_;
    swing_direction_ = direction_;
    direction_ = direction;
    extreme_ = start;
    return swing_;
  }

  bool started_ = false;
  double direction_ = 1.0;
  double extreme_ = 0.0;
  double below_;  // 1 - t
  double above_;  // t + 1
  double swing_ = 0.0;
  double swing_direction_ = 0.0;
};

}  // namespace

FactoryResult build_ZigZag(const Params& p) { return build_with<F64>(p, &ZigZag::make); }

}  // namespace zk
