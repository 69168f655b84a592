#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/civil_time.hpp"
#include "kind_builders.hpp"
#include "sessions/relative_change.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The close-to-close return scored against the earlier returns of the same
// local hour: (r − mean) / sample deviation of that hour's history, 0 when the
// history has no spread. The return joins its hour's statistics only after it
// is scored, and an hour needs two earlier returns before it scores.
class SeasonalZScore {
 public:
  static Result<SeasonalZScore, IndicatorError> make(std::int32_t offset) { return SeasonalZScore(offset); }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    if (!previous_close_) {
      previous_close_ = c.close;
      return std::nullopt;
    }
    Hour& h = hours_[local_hour_of_day(c.time, offset_)];
    const double r = relative_change(c.close, *previous_close_);
    const std::uint64_t n = h.count;
    const bool scored = n >= 2;
    double z = 0.0;
    if (scored) {
      const double var = h.m2 / static_cast<double>(n - 1);
      z = var > 0.0 ? (r - h.mean) / std::sqrt(var) : 0.0;
    }
    // Welford's update, in the order that keeps the mean's rounding fixed.
    h.count = n + 1;
    const double delta = r - h.mean;
    h.mean = delta / static_cast<double>(n + 1) + h.mean;
    h.m2 = h.m2 + (r - h.mean) * delta;
    previous_close_ = c.close;
    if (!scored) return std::nullopt;
    return z;
  }
  std::size_t warmup_period() const { return 2; }

 private:
  struct Hour {
    std::uint64_t count = 0;
    double mean = 0.0;
    double m2 = 0.0;  // sum of squared deviations from the mean
  };

  explicit SeasonalZScore(std::int32_t offset) : offset_(offset) {}

  std::optional<double> previous_close_;
  std::array<Hour, 24> hours_{};
  std::int32_t offset_;
};

}  // namespace

FactoryResult build_SeasonalZScore(const Params& p) { return build_with<I32>(p, &SeasonalZScore::make); }

}  // namespace zk
