#include <cstdint>
#include <optional>

#include "kind_builders.hpp"
#include "sessions/price_profile.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// How many bins of the last W candles' time profile were reached by exactly
// one candle, whatever the volumes; a window at a single price has none.
class SinglePrints {
 public:
  static Result<SinglePrints, IndicatorError> create(std::size_t window, std::size_t bins) {
    if (auto e = check_profile_sizes(window, bins)) return *e;
    return SinglePrints(window, bins);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const auto span = s_.push(ctx.candle);
    if (!span) return std::nullopt;
    if (!(span->highest - span->lowest > 0.0)) return 0.0;
    s_.build(*span);
    std::size_t singles = 0;
    for (std::size_t i = 0; i < s_.profile.size(); ++i) {
      if (s_.profile[i] == 1) ++singles;
    }
    return static_cast<double>(singles);
  }
  std::size_t warmup_period() const { return s_.period(); }

 private:
  SinglePrints(std::size_t window, std::size_t bins) : s_(window, bins) {}

  ProfileWindow<std::uint32_t> s_;
};

}  // namespace

FactoryResult build_SinglePrints(const Params& p) { return build_with<Usize, Usize>(p, &SinglePrints::create); }

}  // namespace zk
