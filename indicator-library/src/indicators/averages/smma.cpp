#include "kind_builders.hpp"
#include "blocks/windows.hpp"
#include "indicator.hpp"

namespace zk {
namespace {

// Wilder's smoothed average: the mean of the first N closes, then
// (x + (N - 1) value) / N.
class Smma {
 public:
  static Result<Smma, IndicatorError> create(std::size_t period) {
    auto state = ValueWindow::create(period);
    if (!state) return state.error();
    return Smma(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    if (!s_.value) return again(s_.seed_mean(*x));
    const double n = static_cast<double>(s_.period);
    return kept(s_.value, (*x + ((-1.0 + n) * *s_.value)) / n);
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit Smma(ValueWindow state) : s_(std::move(state)) {}

  ValueWindow s_;
};

}  // namespace

FactoryResult build_Smma(const Params& p) { return build_with<Usize>(p, &Smma::create); }

}  // namespace zk
