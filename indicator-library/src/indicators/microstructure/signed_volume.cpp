#include "kind_builders.hpp"

namespace zk {
namespace {

// The signed size of the step's last trade (not a sum over the step): buys
// count positive, sells negative. A step without trades gives nothing.
class SignedVolume {
 public:
  std::optional<double> update(const BarContext& ctx) const {
    if (ctx.trades.empty()) return std::nullopt;
    return ctx.trades.back().signed_size();
  }
  std::size_t warmup_period() const { return 1; }
};

}  // namespace

FactoryResult build_SignedVolume(const Params& p) {
  return p.finish(Result<SignedVolume, IndicatorError>(SignedVolume{}));
}

}  // namespace zk
