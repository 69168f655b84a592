#include <array>
#include <span>
#include <string_view>

#include "kind_builders.hpp"

namespace zk {
namespace {

// The step's forced closures of longs and of shorts, their difference, their
// total and the imbalance between them (0 on a step without liquidations).
// The value is the long liquidation.
class LiquidationFeatures {
 public:
  static constexpr std::array<std::string_view, 5> kOutputs{"long", "short", "net", "total", "imbalance"};

  std::optional<double> update(const BarContext& ctx) {
    if (ctx.derivs == nullptr) return std::nullopt;
    long_ = ctx.derivs->long_liquidation;
    short_ = ctx.derivs->short_liquidation;
    return long_;
  }
  std::size_t warmup_period() const { return 1; }
  void write_outputs(std::span<double, 5> out) const {
    const double net = long_ - short_;
    const double total = long_ + short_;
    out[0] = long_;
    out[1] = short_;
    out[2] = net;
    out[3] = total;
    out[4] = total == 0.0 ? 0.0 : net / total;
  }

 private:
  double long_ = 0.0;
  double short_ = 0.0;
};

}  // namespace

FactoryResult build_LiquidationFeatures(const Params& p) {
  return p.finish(Result<LiquidationFeatures, IndicatorError>(LiquidationFeatures{}));
}

}  // namespace zk
