#pragma once

#include <cstddef>
#include <optional>

#include "bar_context.hpp"
#include "errors.hpp"
#include "momentum/fast_slow.hpp"
#include "result.hpp"

namespace zk {

// The percentage price oscillator, both as the kind `Ppo` and as the part of
// `PpoHistogram`: 100 × (fast - slow) / slow over the exponential averages of
// the closes, and 0 while the slow average is exactly 0.
class Ppo {
 public:
  // Both lengths against zero, fast below slow, then fast and slow against
  // MAX_PERIOD.
  static Result<Ppo, IndicatorError> create(std::size_t fast, std::size_t slow);

  // A finite close.
  std::optional<double> push(double x) {
    const auto fs = averages_.push(x);
    if (!fs) return std::nullopt;
    if (fs->slow == 0.0) return 0.0;
    return ((fs->fast - fs->slow) * 100.0) / fs->slow;
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    return push(*x);
  }
  std::size_t warmup_period() const { return averages_.slow_period(); }

 private:
  explicit Ppo(const EmaPair& averages) : averages_(averages) {}

  EmaPair averages_;
};

}  // namespace zk
