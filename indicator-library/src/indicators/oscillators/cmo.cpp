#include "blocks/cmo.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The Chande momentum oscillator of the closes: the Chande momentum core on
// its own.
class CmoKind {
 public:
  static Result<CmoKind, IndicatorError> create(std::size_t period) {
    auto core = Cmo::create(period);
    if (!core) return core.error();
    return CmoKind(std::move(*core));
  }

  std::optional<double> update(const BarContext& ctx) { return core_.push(ctx.candle.close); }
  std::size_t warmup_period() const { return core_.period() + 1; }

 private:
  explicit CmoKind(Cmo core) : core_(std::move(core)) {}

  Cmo core_;
};

}  // namespace

FactoryResult build_Cmo(const Params& p) { return build_with<Usize>(p, &CmoKind::create); }

}  // namespace zk
