#include <cmath>

#include "blocks/placed_window.hpp"
#include "kind_builders.hpp"
#include "risk/tail_window.hpp"

namespace zk {
namespace {

// Historical value-at-risk: the loss at the (1 - c) quantile of the last N
// returns, interpolated between the two sorted returns around
// h = (N - 1)(1 - c); 0 when that quantile is not a loss.
class ValueAtRisk {
 public:
  static Result<ValueAtRisk, IndicatorError> create(std::size_t period, double confidence) {
    if (auto e = check_tail_window(period, "value-at-risk needs period >= 2", confidence)) return *e;
    const Position at((static_cast<double>(period) - 1.0) * (1.0 - confidence));
    auto state = PlacedSortedWindow::create(period, {at.lo, at.hi});
    if (!state) return state.error();
    return ValueAtRisk(std::move(*state), at);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(s_, ctx)) return std::nullopt;
    const double t = s_.read([this](const auto& q) {
      return at_.lo == at_.hi ? q[at_.lo] : (q[at_.hi] - q[at_.lo]) * (at_.h - at_.lo_at) + q[at_.lo];
    });
    return -t > 0.0 ? -t : 0.0;
  }
  std::size_t warmup_period() const { return s_.period(); }

 private:
  // The quantile's position h in the sorted window, fixed by N and c, and the
  // entries around it. 0 <= h < N - 1 because the confidence lies strictly
  // inside (0, 1), so both are inside the window.
  struct Position {
    explicit Position(double at)
        : h(at), lo_at(std::floor(at)), lo(static_cast<std::size_t>(lo_at)), hi(static_cast<std::size_t>(std::ceil(at))) {}
    double h;
    double lo_at;  // floor(h)
    std::size_t lo;
    std::size_t hi;
  };

  ValueAtRisk(PlacedSortedWindow state, Position at) : s_(std::move(state)), at_(at) {}

  PlacedSortedWindow s_;
  Position at_;
};

}  // namespace

FactoryResult build_ValueAtRisk(const Params& p) { return build_with<Usize, F64>(p, &ValueAtRisk::create); }

}  // namespace zk
