#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "averages/sma.hpp"
#include "blocks/lag_window.hpp"
#include "kind_builders.hpp"
#include "momentum/rate_of_change.hpp"

namespace zk {
namespace {

// Know sure thing: four rates of change of the close, each averaged, weighted
// 1, 2, 3 and 4 and summed; its signal is a simple average of that sum. An
// average takes a rate only at the steps its block produces one.
class Kst {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"kst", "signal"};

  // All nine lengths against zero, then each against MAX_PERIOD in argument
  // order.
  static Result<Kst, IndicatorError> create(std::size_t r1, std::size_t r2, std::size_t r3, std::size_t r4,
                                            std::size_t s1, std::size_t s2, std::size_t s3, std::size_t s4,
                                            std::size_t signal) {
    const std::array<std::size_t, 9> lengths{r1, r2, r3, r4, s1, s2, s3, s4, signal};
    if (std::ranges::find(lengths, std::size_t{0}) != lengths.end()) return IndicatorError::zero_period();
    for (std::size_t n : lengths) {
      if (auto e = check_period(n)) return *e;
    }
    return Kst(lengths);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    std::array<std::optional<double>, 4> a;
    for (std::size_t i = 0; i < 4; ++i) {
      if (const auto base = blocks_[i].lag.push(*x)) a[i] = blocks_[i].average.push(percent_change(*x, *base));
    }
    if (!a[0] || !a[1] || !a[2] || !a[3]) return std::nullopt;
    const double kst = ((*a[0] + (*a[1] + *a[1])) + 3.0 * *a[2]) + 4.0 * *a[3];
    const auto s = signal_.push(kst);
    if (!s) return std::nullopt;
    last_ = {kst, *s};
    return kst;
  }
  std::size_t warmup_period() const {
    std::size_t longest = 0;
    for (const Block& b : blocks_) longest = std::max(longest, b.lag.period() + b.average.period());
    return longest + signal_.period() - 1;
  }
  void write_outputs(std::span<double, 2> out) const {
    out[0] = last_[0];
    out[1] = last_[1];
  }

 private:
  struct Block {
    LagWindow lag;
    Sma average;
  };

  explicit Kst(const std::array<std::size_t, 9>& n)
      : blocks_{block(n[0], n[4]), block(n[1], n[5]), block(n[2], n[6]), block(n[3], n[7])},
        signal_(*Sma::create(n[8])) {}

  // Lengths already checked.
  static Block block(std::size_t lag, std::size_t average) {
    return Block{*LagWindow::create(lag), *Sma::create(average)};
  }

  std::array<Block, 4> blocks_;
  Sma signal_;
  std::array<double, 2> last_{};
};

}  // namespace

FactoryResult build_Kst(const Params& p) {
  return build_with<Usize, Usize, Usize, Usize, Usize, Usize, Usize, Usize, Usize>(p, &Kst::create);
}

}  // namespace zk
