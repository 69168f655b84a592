#include "blocks/windows.hpp"
#include "kind_builders.hpp"
#include "risk/drawdowns.hpp"

namespace zk {
namespace {

// The mean drawdown from the running peak over the last N levels; a level
// under a peak that is not above 0 counts as no drawdown.
class PainIndex {
 public:
  static Result<PainIndex, IndicatorError> create(std::size_t period) {
    auto state = PeriodWindow::create(period);
    if (!state) return state.error();
    return PainIndex(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(s_.window, ctx)) return std::nullopt;
    RunningPeak peak;
    double sum = 0.0;
    s_.window.for_each([&](double v) {
      if (auto d = peak.drawdown(v)) sum = *d + sum;
    });
    return sum / static_cast<double>(s_.period);
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit PainIndex(PeriodWindow state) : s_(std::move(state)) {}

  PeriodWindow s_;
};

}  // namespace

FactoryResult build_PainIndex(const Params& p) { return build_with<Usize>(p, &PainIndex::create); }

}  // namespace zk
