#include "blocks/close_filter.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Ehlers' cyber cycle with α = 2 / (P + 1): a high-pass of the four-close
// weighted mean. Its first two values come from the plain second difference
// of the closes, ((x - 2 c1) + c2) / 4 (a missing close counts as x); the
// recursion runs from the third close on.
class CyberneticCycle {
 public:
  static Result<CloseFilter<CyberneticCycle>, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return CloseFilter(CyberneticCycle(2.0 / (static_cast<double>(period) + 1.0)));
  }

  double step(double x) {
    const double c1 = x1_, c2 = x2_, c3 = x3_;
    const int held = closes_;  // how many of c1, c2, c3 exist
    x3_ = x2_;
    x2_ = x1_;
    x1_ = x;
    if (closes_ < 3) ++closes_;

    const double smooth = held == 3 ? (c3 + ((c2 + c2) + ((c1 + c1) + x))) / 6.0 : x;
    const double t1 = s1_, t2 = s2_;
    s2_ = s1_;
    s1_ = smooth;

    // t1, t2 and the two previous cycle values all exist from the third close.
    double cycle;
    if (held >= 2) {
      const double a = alpha_;
      const double half = 1.0 - a / 2.0;
      cycle = ((t2 + (smooth - (t1 + t1))) * (half * half) + y1_ * (2.0 * (1.0 - a))) - ((1.0 - a) * (1.0 - a)) * y2_;
    } else {
      const double d1 = held >= 1 ? c1 : x;
      cycle = ((x - (d1 + d1)) + x) * 0.25;
    }
    y2_ = y1_;
    y1_ = cycle;
    return cycle;
  }

 private:
  explicit CyberneticCycle(double alpha) : alpha_(alpha) {}

  double alpha_;
  double x1_ = 0.0;
  double x2_ = 0.0;
  double x3_ = 0.0;
  int closes_ = 0;  // previous closes held, up to three
  double s1_ = 0.0;
  double s2_ = 0.0;
  double y1_ = 0.0;
  double y2_ = 0.0;
};

}  // namespace

FactoryResult build_CyberneticCycle(const Params& p) { return build_with<Usize>(p, &CyberneticCycle::create); }

}  // namespace zk
