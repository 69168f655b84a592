#include "blocks/band_lines.hpp"
#include "blocks/sorted_window.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The upper quartile, the median and the lower quartile of the last n closes,
// read from a window kept sorted as it slides.
class QuartileBands : public BandOutputs {
 public:
  static Result<QuartileBands, IndicatorError> create(std::size_t period) {
    auto state = SortedWindow::create(period);
    if (!state) return state.error();
    return QuartileBands(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(closes_, ctx)) return std::nullopt;
    const auto q = closes_.entries();
    return give({upper_.of(q), middle_.of(q), lower_.of(q)});
  }
  std::size_t warmup_period() const { return closes_.period(); }

 private:
  explicit QuartileBands(SortedWindow closes)
      : closes_(std::move(closes)),
        upper_(closes_.period(), 0.75),
        middle_(closes_.period(), 0.5),
        lower_(closes_.period(), 0.25) {}

  SortedWindow closes_;
  QuantilePlace upper_;
  QuantilePlace middle_;
  QuantilePlace lower_;
};

}  // namespace

FactoryResult build_QuartileBands(const Params& p) { return build_with<Usize>(p, &QuartileBands::create); }

}  // namespace zk
