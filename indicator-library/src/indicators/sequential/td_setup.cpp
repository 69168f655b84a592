#include "kind_builders.hpp"
#include "sequential/setup_count.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The signed setup count: +b during a run of closes below the close L bars
// back, -s during a run above it, 0 on an equal close.
class TdSetup {
 public:
  static Result<TdSetup, IndicatorError> create(std::size_t lookback, std::size_t length) {
    auto setup = CloseSetup::create(lookback, length);
    if (!setup) return setup.error();
    return TdSetup(std::move(*setup));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto back = setup_.take(c.close);
    if (!back) return std::nullopt;
    setup_.count().step(c.close, *back);
    return setup_.count().value();
  }
  std::size_t warmup_period() const { return setup_.warmup_period(); }

 private:
  explicit TdSetup(CloseSetup setup) : setup_(std::move(setup)) {}

  CloseSetup setup_;
};

}  // namespace

FactoryResult build_TdSetup(const Params& p) { return build_with<Usize, Usize>(p, &TdSetup::create); }

}  // namespace zk
