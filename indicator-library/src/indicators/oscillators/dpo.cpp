#include <algorithm>

#include "blocks/ring_window.hpp"
#include "blocks/window_sum.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The detrended price oscillator: the close s = p / 2 + 1 bars back minus the
// simple average of the last p closes. The window keeps w = max(p, s + 1)
// closes so that the close s back is held even for p = 1 and 2. The running
// sum adds the new close before it lets the close p back go, and is recomputed
// exactly every p pushes.
class Dpo {
 public:
  static Result<Dpo, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return Dpo(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    // The close that leaves the last-p window is read before a full window
    // drops its oldest (for w = p they are the same close).
    std::optional<double> leaving;
    if (closes_.size() >= period_) leaving = closes_.back(period_ - 1);
    closes_.push(*x);
    sum_.add(*x);
    if (leaving) sum_.remove(*leaving);
    if (++pushes_ >= period_) {
      sum_.recompute(Newest{closes_, period_});
      pushes_ = 0;
    }
    if (!closes_.full()) return std::nullopt;
    return closes_.back(shift_) - sum_.value() / static_cast<double>(period_);
  }
  std::size_t warmup_period() const { return closes_.capacity(); }

 private:
  // The newest n values of a window, oldest first.
  struct Newest {
    const RingWindow<double>& window;
    std::size_t n;

    template <class F>
    void for_each(F&& f) const {
      for (std::size_t i = window.size() - n; i < window.size(); ++i) f(window[i]);
    }
  };

  explicit Dpo(std::size_t period)
      : closes_(std::max(period, period / 2 + 2)), period_(period), shift_(period / 2 + 1) {}

  RingWindow<double> closes_;  // the last w closes
  WindowSum sum_;              // of the last p closes
  std::size_t period_;
  std::size_t shift_;
  std::size_t pushes_ = 0;
};

}  // namespace

FactoryResult build_Dpo(const Params& p) { return build_with<Usize>(p, &Dpo::create); }

}  // namespace zk
