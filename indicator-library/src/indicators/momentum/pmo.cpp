#include <cmath>
#include <optional>
#include <utility>

#include "kind_builders.hpp"

namespace zk {
namespace {

// The price momentum oscillator: the one-bar percentage change of the close
// (0 from a previous close of exactly 0), smoothed with α1 = 2 / p, scaled by
// 10 and smoothed again with α2 = 2 / q. Each smoothing starts at its first
// input, so a value comes from the second close on.
class Pmo {
 public:
  static Result<Pmo, IndicatorError> create(std::size_t first, std::size_t second) {
    if (first == 0 || second == 0) return IndicatorError::zero_period();
    if (first < 2 || second < 2) return IndicatorError::invalid_period("PMO smoothing periods must be >= 2");
    return Pmo(first, second);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    const auto previous = std::exchange(previous_, *x);
    if (!previous) return std::nullopt;
    const double p = *previous;
    const double roc = p == 0.0 ? 0.0 : ((*x / p) - 1.0) * 100.0;
    if (!std::isfinite(roc)) return std::nullopt;
    const double t = first_.push(roc) * 10.0;
    if (!std::isfinite(t)) return std::nullopt;
    return second_.push(t);
  }
  std::size_t warmup_period() const { return 2; }

 private:
  // Exponential smoothing by 2 / length, started at its first input.
  class Stage {
   public:
    explicit Stage(std::size_t length) : alpha_(2.0 / static_cast<double>(length)), keep_(1.0 - alpha_) {}

    double push(double x) {
      value_ = value_ ? std::fma(alpha_, x, keep_ * *value_) : x;
      return *value_;
    }

   private:
    double alpha_;
    double keep_;
    std::optional<double> value_;
  };

  Pmo(std::size_t first, std::size_t second) : first_(first), second_(second) {}

  std::optional<double> previous_;
  Stage first_;
  Stage second_;
};

}  // namespace

FactoryResult build_Pmo(const Params& p) { return build_with<Usize, Usize>(p, &Pmo::create); }

}  // namespace zk
