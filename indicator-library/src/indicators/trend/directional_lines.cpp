#include "blocks/directional_movement.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

// The five kinds that stop at one line of the directional movement: a
// smoothed movement, one directional indicator or the directional index.
namespace zk {
namespace {

template <double (*Line)(const SmoothedMovement&)>
class DirectionalLine {
 public:
  static Result<DirectionalLine, IndicatorError> create(std::size_t period) {
    auto sums = DirectionalSums::create(period);
    if (!sums) return sums.error();
    return DirectionalLine(*sums);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const auto s = sums_.push(ctx.candle);
    if (!s) return std::nullopt;
    return Line(*s);
  }
  std::size_t warmup_period() const { return sums_.period() + 1; }

 private:
  explicit DirectionalLine(DirectionalSums sums) : sums_(sums) {}

  DirectionalSums sums_;
};

// The DM lines are the running Wilder sums themselves, not divided by n.
double plus_dm(const SmoothedMovement& s) { return s.plus_dm; }
double minus_dm(const SmoothedMovement& s) { return s.minus_dm; }
double plus_di(const SmoothedMovement& s) { return directional_indicators(s).plus_di; }
double minus_di(const SmoothedMovement& s) { return directional_indicators(s).minus_di; }
double dx(const SmoothedMovement& s) { return directional_index(directional_indicators(s)); }

}  // namespace

FactoryResult build_PlusDm(const Params& p) { return build_with<Usize>(p, &DirectionalLine<plus_dm>::create); }
FactoryResult build_MinusDm(const Params& p) { return build_with<Usize>(p, &DirectionalLine<minus_dm>::create); }
FactoryResult build_PlusDi(const Params& p) { return build_with<Usize>(p, &DirectionalLine<plus_di>::create); }
FactoryResult build_MinusDi(const Params& p) { return build_with<Usize>(p, &DirectionalLine<minus_di>::create); }
FactoryResult build_Dx(const Params& p) { return build_with<Usize>(p, &DirectionalLine<dx>::create); }

}  // namespace zk
