#include <optional>
#include <utility>

#include "blocks/ring_window.hpp"
#include "blocks/window_sum.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The sum over the last p bars of the volume times the close's change. The
// sum is only ever added to and subtracted from, and reads exactly 0 over a
// window of zero products (see WindowSum). The first valid candle only gives
// the previous close.
class Tsv {
 public:
  static Result<Tsv, IndicatorError> create(std::size_t period) {
    auto state = ValueWindow::create(period);
    if (!state) return state.error();
    return Tsv(std::move(state->window));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto previous_close = std::exchange(previous_close_, c.close);
    if (!previous_close) return std::nullopt;
    const double x = c.volume * (c.close - *previous_close);
    if (auto old = window_.push(x)) sum_.remove(*old);
    sum_.add(x);
    if (!window_.full()) return std::nullopt;
    return sum_.value();
  }
  std::size_t warmup_period() const { return window_.capacity() + 1; }

 private:
  explicit Tsv(RingWindow<double> window) : window_(std::move(window)) {}

  std::optional<double> previous_close_;
  RingWindow<double> window_;
  WindowSum sum_;
};

}  // namespace

FactoryResult build_Tsv(const Params& p) { return build_with<Usize>(p, &Tsv::create); }

}  // namespace zk
