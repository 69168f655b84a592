#include "kind_builders.hpp"

namespace zk {
namespace {

// The change in open interest since the previous tick; the first tick only
// becomes the previous one.
class OpenInterestDelta {
 public:
  std::optional<double> update(const BarContext& ctx) {
    if (ctx.derivs == nullptr) return std::nullopt;
    const double oi = ctx.derivs->open_interest;
    const std::optional<double> previous = previous_;
    previous_ = oi;
    if (!previous) return std::nullopt;
    return oi - *previous;
  }
  std::size_t warmup_period() const { return 2; }

 private:
  std::optional<double> previous_;
};

}  // namespace

FactoryResult build_OpenInterestDelta(const Params& p) {
  return p.finish(Result<OpenInterestDelta, IndicatorError>(OpenInterestDelta{}));
}

}  // namespace zk
