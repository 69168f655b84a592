#include "blocks/band_lines.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The upper quartile, the median and the lower quartile of the last n closes.
class QuartileBands : public BandOutputs {
 public:
  static Result<QuartileBands, IndicatorError> create(std::size_t period) {
    auto state = QuantileWindow::create(period);
    if (!state) return state.error();
    return QuartileBands(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(s_.window, ctx)) return std::nullopt;
    const auto q = s_.sorted();
    return give({window_quantile(q, 0.75), window_quantile(q, 0.5), window_quantile(q, 0.25)});
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit QuartileBands(QuantileWindow state) : s_(std::move(state)) {}

  QuantileWindow s_;
};

}  // namespace

FactoryResult build_QuartileBands(const Params& p) { return build_with<Usize>(p, &QuartileBands::create); }

}  // namespace zk
