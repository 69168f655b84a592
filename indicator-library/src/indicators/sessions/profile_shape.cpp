#include <optional>

#include "kind_builders.hpp"
#include "sessions/price_profile.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// Where the point of control of the last W candles' volume profile lies: +1
// in the upper third of the bins, −1 in the lower third (where a window at a
// single price, or without volume, puts it), 0 between.
class ProfileShape {
 public:
  static Result<ProfileShape, IndicatorError> create(std::size_t window, std::size_t bins) {
    if (auto e = check_period(window)) return *e;
    if (bins < 3) return IndicatorError::invalid_period("profile shape needs bins >= 3");
    if (bins > MAX_PERIOD) return IndicatorError::period_too_long();
    return ProfileShape(window, bins);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const auto span = s_.push(ctx.candle);
    if (!span) return std::nullopt;
    std::size_t c = 0;
    if (span->highest - span->lowest > 0.0) {
      s_.build(*span);
      c = s_.profile.point_of_control();
    }
    const std::size_t b = s_.profile.size();
    const std::size_t third = b / 3;
    if (c >= b - third) return 1.0;
    if (c < third) return -1.0;
    return 0.0;
  }
  std::size_t warmup_period() const { return s_.period(); }

 private:
  ProfileShape(std::size_t window, std::size_t bins) : s_(window, bins) {}

  ProfileWindow<double> s_;
};

}  // namespace

FactoryResult build_ProfileShape(const Params& p) { return build_with<Usize, Usize>(p, &ProfileShape::create); }

}  // namespace zk
