/*
 * Builds the absolute price oscillator. Zero lengths and fast not below slow are rejected first,
 * then EmaPair makes both stages, each checking MAX_PERIOD. Every finite close feeds both
 * averages.
 */
#include "kind_builders.hpp"
#include "momentum/fast_slow.hpp"

namespace zk {
namespace {

// The absolute price oscillator: the fast exponential average of the closes
// less the slow one.
class Apo {
 public:
  static Result<Apo, IndicatorError> create(std::size_t fast, std::size_t slow) {
    if (auto e = check_fast_slow(fast, slow, "APO fast period must be strictly less than slow")) return *e;
    auto averages = EmaPair::create(fast, slow);
    if (!averages) return averages.error();
    return Apo(*averages);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    const auto fs = averages_.push(*x);
    // The fast average seeds first, so steps give nothing until the slow one has a value too.
    if (!fs) return std::nullopt;
    return fs->fast - fs->slow;
  }
  std::size_t warmup_period() const { return averages_.slow_period(); }

 private:
  explicit Apo(const EmaPair& averages) : averages_(averages) {}

  EmaPair averages_;
};

}  // namespace

FactoryResult build_Apo(const Params& p) { return build_with<Usize, Usize>(p, &Apo::create); }

}  // namespace zk
