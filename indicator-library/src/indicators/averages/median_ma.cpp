#include "kind_builders.hpp"
#include "blocks/midpoint.hpp"
#include "blocks/windows.hpp"

namespace zk {
namespace {

// The median of the last p closes, from a sorted copy of the window; an even
// window gives the midpoint of its two middle values.
class MedianMa {
 public:
  static Result<MedianMa, IndicatorError> create(std::size_t period) {
    auto state = QuantileWindow::create(period);
    if (!state) return state.error();
    return MedianMa(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    s_.window.push(*x);
    if (!s_.window.full()) return std::nullopt;
    const auto q = s_.sorted();
    const std::size_t p = s_.period;
    if (p % 2 == 1) return q[p / 2];
    return price_midpoint(q[p / 2 - 1], q[p / 2]);
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit MedianMa(QuantileWindow state) : s_(std::move(state)) {}

  QuantileWindow s_;
};

}  // namespace

FactoryResult build_MedianMa(const Params& p) { return build_with<Usize>(p, &MedianMa::create); }

}  // namespace zk
