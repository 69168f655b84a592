#include <array>
#include <span>
#include <string_view>

#include "blocks/directional_movement.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The average directional index with both directional indicators. Its value
// is the first output, +DI; the index itself is the output "adx".
class Adx {
 public:
  static constexpr std::array<std::string_view, 3> kOutputs{"plus_di", "minus_di", "adx"};

  static Result<Adx, IndicatorError> create(std::size_t period) {
    auto core = DirectionalMovement::create(period);
    if (!core) return core.error();
    return Adx(*core);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const auto v = core_.push(ctx.candle);
    if (!v) return std::nullopt;
    last_ = *v;
    return v->plus_di;
  }
  std::size_t warmup_period() const { return 2 * core_.period(); }
  void write_outputs(std::span<double, 3> out) const {
    out[0] = last_.plus_di;
    out[1] = last_.minus_di;
    out[2] = last_.adx;
  }

 private:
  explicit Adx(DirectionalMovement core) : core_(core) {}

  DirectionalMovement core_;
  AdxValues last_{};
};

}  // namespace

FactoryResult build_Adx(const Params& p) { return build_with<Usize>(p, &Adx::create); }

}  // namespace zk
