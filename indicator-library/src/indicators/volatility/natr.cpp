#include <optional>

#include "averages/atr.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The average true range as a percentage of the close (0 for a close of
// exactly 0).
class Natr {
 public:
  static Result<Natr, IndicatorError> create(std::size_t period) {
    auto atr = Atr::create(period);
    if (!atr) return atr.error();
    return Natr(*atr);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto average = atr_.push(c);
    if (!average) return std::nullopt;
    if (c.close == 0.0) return 0.0;
    return (*average * 100.0) / c.close;
  }
  std::size_t warmup_period() const { return atr_.period(); }

 private:
  explicit Natr(Atr atr) : atr_(atr) {}

  Atr atr_;
};

}  // namespace

FactoryResult build_Natr(const Params& p) { return build_with<Usize>(p, &Natr::create); }

}  // namespace zk
