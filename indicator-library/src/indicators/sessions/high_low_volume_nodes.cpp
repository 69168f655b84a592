#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "kind_builders.hpp"
#include "sessions/price_profile.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The centre prices of the fullest bin (the point of control) and of the
// thinnest bin that traded at all in the last W candles' volume profile, the
// lowest bin winning ties. An empty bin is no low-volume node; with no traded
// bin the two nodes coincide.
class HighLowVolumeNodes {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"hvn", "lvn"};

  static Result<HighLowVolumeNodes, IndicatorError> create(std::size_t window, std::size_t bins) {
    if (auto e = check_profile_sizes(window, bins)) return *e;
    return HighLowVolumeNodes(window, bins);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const auto span = s_.push(ctx.candle);
    if (!span) return std::nullopt;
    if (!(span->highest - span->lowest > 0.0)) {
      hvn_ = lvn_ = span->lowest;
      return hvn_;
    }
    s_.build(*span);
    const PriceProfile<double>& bins = s_.profile;
    const std::size_t high = bins.point_of_control();
    std::optional<std::size_t> low;
    for (std::size_t i = 0; i < bins.size(); ++i) {
      if (bins[i] > 0.0 && (!low || bins[i] < bins[*low])) low = i;
    }
    hvn_ = bins.centre(high);
    lvn_ = bins.centre(low.value_or(high));
    return hvn_;
  }
  std::size_t warmup_period() const { return s_.period(); }
  void write_outputs(std::span<double, 2> out) const {
    out[0] = hvn_;
    out[1] = lvn_;
  }

 private:
  HighLowVolumeNodes(std::size_t window, std::size_t bins) : s_(window, bins) {}

  ProfileWindow<double> s_;
  double hvn_ = 0.0;
  double lvn_ = 0.0;
};

}  // namespace

FactoryResult build_HighLowVolumeNodes(const Params& p) {
  return build_with<Usize, Usize>(p, &HighLowVolumeNodes::create);
}

}  // namespace zk
