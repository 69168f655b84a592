#include "blocks/windows.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The share of positive returns among the last N; the count is kept as
// returns enter and leave, which is exact for an integer.
class WinRate {
 public:
  static Result<WinRate, IndicatorError> create(std::size_t period) {
    auto state = PeriodWindow::create(period);
    if (!state) return state.error();
    return WinRate(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    if (auto o = s_.window.push(*x); o && *o > 0.0) --wins_;
    if (*x > 0.0) ++wins_;
    if (!s_.window.full()) return std::nullopt;
    return static_cast<double>(wins_) / static_cast<double>(s_.period);
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit WinRate(PeriodWindow state) : s_(std::move(state)) {}

  PeriodWindow s_;
  std::size_t wins_ = 0;
};

}  // namespace

FactoryResult build_WinRate(const Params& p) { return build_with<Usize>(p, &WinRate::create); }

}  // namespace zk
