#include <cmath>

#include "blocks/windows.hpp"
#include "indicator.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// McGinley's dynamic line: seeded with the mean of the first p closes, then
// prev + (x - prev) / ((x / prev)⁴ × 0.6 p). A close or a value that is not
// above zero repeats the previous value. (A close many orders of magnitude
// below the value can drive the quotient to zero and the value to -inf, after
// which the line repeats itself; that stays as it is.)
class McGinleyDynamic {
 public:
  static Result<McGinleyDynamic, IndicatorError> create(std::size_t period) {
    auto state = ValueWindow::create(period);
    if (!state) return state.error();
    return McGinleyDynamic(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    if (!s_.value) return again(s_.seed_mean(*x));
    const double prev = *s_.value;
    if (*x <= 0.0 || prev <= 0.0) return prev;
    const double q = *x / prev;
    const double q4 = (q * q) * (q * q);
    return kept(s_.value, prev + (*x - prev) / (q4 * (static_cast<double>(s_.period) * 0.6)));
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit McGinleyDynamic(ValueWindow state) : s_(std::move(state)) {}

  ValueWindow s_;
};

}  // namespace

FactoryResult build_McGinleyDynamic(const Params& p) { return build_with<Usize>(p, &McGinleyDynamic::create); }

}  // namespace zk
