#include <cstddef>
#include <limits>

#include "blocks/windows.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The mean depth of the drawdown episodes in the last N levels. An episode
// opens when a level falls below the running peak, deepens with every lower
// trough, and ends when a level gets back to the peak (equal counts); one
// still open at the newest level counts too. Episodes under a peak that is not
// above 0 are not counted.
class AverageDrawdown {
 public:
  static Result<AverageDrawdown, IndicatorError> create(std::size_t period) {
    auto state = PeriodWindow::create(period);
    if (!state) return state.error();
    return AverageDrawdown(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(s_.window, ctx)) return std::nullopt;
    double peak = -std::numeric_limits<double>::infinity();
    bool open = false;
    double episode_peak = 0.0;
    double trough = 0.0;
    double depth = 0.0;
    double sum = 0.0;
    std::size_t count = 0;
    const auto close_episode = [&] {
      if (open && episode_peak > 0.0) {
        sum = depth + sum;
        ++count;
      }
      open = false;
    };
    s_.window.for_each([&](double v) {
      if (v >= peak) {
        peak = v;
        close_episode();
      } else if (!open) {
        open = true;
        episode_peak = peak;
        trough = v;
        depth = (episode_peak - v) / episode_peak;
      } else if (v < trough) {
        trough = v;
        depth = (episode_peak - v) / episode_peak;
      }
    });
    close_episode();
    return count == 0 ? 0.0 : sum / static_cast<double>(count);
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit AverageDrawdown(PeriodWindow state) : s_(std::move(state)) {}

  PeriodWindow s_;
};

}  // namespace

FactoryResult build_AverageDrawdown(const Params& p) { return build_with<Usize>(p, &AverageDrawdown::create); }

}  // namespace zk
