#include "blocks/placed_window.hpp"
#include "blocks/sorted_window.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The median of the last p closes, read from a window kept sorted as it
// slides; an even window gives the midpoint of its two middle values.
class MedianMa {
 public:
  static Result<MedianMa, IndicatorError> create(std::size_t period) {
    // The middle entry, or the two middle ones of an even window.
    auto state = PlacedSortedWindow::create(period, {(period - 1) / 2, period / 2});
    if (!state) return state.error();
    return MedianMa(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(closes_, ctx)) return std::nullopt;
    return closes_.read([](const auto& q) { return sorted_median(q); });
  }
  std::size_t warmup_period() const { return closes_.period(); }

 private:
  explicit MedianMa(PlacedSortedWindow closes) : closes_(std::move(closes)) {}

  PlacedSortedWindow closes_;
};

}  // namespace

FactoryResult build_MedianMa(const Params& p) { return build_with<Usize>(p, &MedianMa::create); }

}  // namespace zk
