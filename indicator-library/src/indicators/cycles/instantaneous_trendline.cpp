#include "blocks/close_filter.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Ehlers' instantaneous trendline with α = 2 / (P + 1). Its first six values
// are the weighted mean ((x + 2 c1) + c2) / 4 of the latest closes (a missing
// close counts as x); from the seventh finite close on the recursion runs.
class InstantaneousTrendline {
 public:
  static Result<CloseFilter<InstantaneousTrendline>, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return CloseFilter(InstantaneousTrendline(2.0 / (static_cast<double>(period) + 1.0)));
  }

  double step(double x) {
    if (bars_ < kRecursionFrom) ++bars_;
    const double c1 = closes_ >= 1 ? x1_ : x;
    const double c2 = closes_ >= 2 ? x2_ : x;
    x2_ = x1_;
    x1_ = x;
    if (closes_ < 2) ++closes_;

    double it;
    if (bars_ >= kRecursionFrom) {
      const double a = alpha_;
      const double keep = 1.0 - a;
      it = ((keep + keep) * it1_ + ((c1 * ((0.5 * a) * a) + x * ((a * a) * (-0.25) + a)) -
                                    c2 * (((-0.75) * a) * a + a))) -
           (keep * keep) * it2_;
    } else {
      it = ((x + (c1 + c1)) + c2) * 0.25;
    }
    it2_ = it1_;
    it1_ = it;
    return it;
  }

 private:
  static constexpr std::size_t kRecursionFrom = 7;

  explicit InstantaneousTrendline(double alpha) : alpha_(alpha) {}

  double alpha_;
  std::size_t bars_ = 0;  // finite closes, counted up to the seventh
  double x1_ = 0.0;
  double x2_ = 0.0;
  int closes_ = 0;  // previous closes held, up to two
  double it1_ = 0.0;
  double it2_ = 0.0;
};

}  // namespace

FactoryResult build_InstantaneousTrendline(const Params& p) {
  return build_with<Usize>(p, &InstantaneousTrendline::create);
}

}  // namespace zk
