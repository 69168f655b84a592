#include "kind_builders.hpp"

namespace zk {
namespace {

// The funding rate scaled to a year by the number of funding intervals in one;
// a plain fraction, not a percentage.
class FundingImpliedApr {
 public:
  static Result<FundingImpliedApr, IndicatorError> create(double intervals_per_year) {
    if (!finite_positive(intervals_per_year)) {
      return IndicatorError::invalid_parameter("intervals_per_year must be finite and positive");
    }
    return FundingImpliedApr(intervals_per_year);
  }

  std::optional<double> update(const BarContext& ctx) const {
    if (ctx.derivs == nullptr) return std::nullopt;
    return ctx.derivs->funding_rate * intervals_per_year_;
  }
  std::size_t warmup_period() const { return 1; }

 private:
  explicit FundingImpliedApr(double intervals_per_year) : intervals_per_year_(intervals_per_year) {}

  double intervals_per_year_;
};

}  // namespace

FactoryResult build_FundingImpliedApr(const Params& p) { return build_with<F64>(p, &FundingImpliedApr::create); }

}  // namespace zk
