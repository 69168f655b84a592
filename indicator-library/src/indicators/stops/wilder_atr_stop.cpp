#include <algorithm>

#include "averages/atr.hpp"
#include "kind_builders.hpp"

// `VoltyStop` and `YoyoExit`: one record, one constructor, two rules for the
// level they keep at a multiple d of the average true range from the closes.
namespace zk {
namespace {

struct WilderAtrStop {
  Atr atr;
  std::optional<double> level;  // VoltyStop's anchor, YoyoExit's stop
  double multiplier;
  bool long_run = true;

  static Result<WilderAtrStop, IndicatorError> create(std::size_t period, double multiplier) {
    if (!finite_positive(multiplier)) return IndicatorError::non_positive_multiplier();
    auto atr = Atr::create(period);
    if (!atr) return atr.error();
    return WilderAtrStop{*atr, std::nullopt, multiplier};
  }
};

// VoltyStop: a stop hung d from the extreme close of the current run. The
// flip test uses the anchor before this close is taken into it.
double volty_step(WilderAtrStop& s, double c, double d) {
  if (!s.level) {
    s.level = c;
    return c - d;
  }
  double& anchor = *s.level;
  if (s.long_run) {
    if (anchor - d > c) {
      s.long_run = false;
      anchor = c;
      return c + d;
    }
    anchor = std::max(anchor, c);
    return anchor - d;
  }
  if (c > anchor + d) {
    s.long_run = true;
    anchor = c;
    return c - d;
  }
  anchor = std::min(anchor, c);
  return anchor + d;
}

// YoyoExit: a long-only exit d below the closes. A close below it stops the
// position out and freezes the stop until a close clears it by more than d,
// which re-arms it at c - d.
double yoyo_step(WilderAtrStop& s, double c, double d) {
  if (!s.level) {
    s.level = c - d;
    return *s.level;
  }
  double& stop = *s.level;
  if (s.long_run) {
    if (stop > c) {
      s.long_run = false;
    } else {
      stop = std::max(stop, c - d);
    }
  } else if (c > stop + d) {
    s.long_run = true;
    stop = c - d;
  }
  return stop;
}

template <double (*Step)(WilderAtrStop&, double, double)>
class WilderAtrStopKind {
 public:
  static Result<WilderAtrStopKind, IndicatorError> create(std::size_t period, double multiplier) {
    auto s = WilderAtrStop::create(period, multiplier);
    if (!s) return s.error();
    return WilderAtrStopKind(*s);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const auto atr = s_.atr.push(ctx.candle);
    if (!atr) return std::nullopt;
    return Step(s_, ctx.candle.close, *atr * s_.multiplier);
  }
  std::size_t warmup_period() const { return s_.atr.period(); }

 private:
  explicit WilderAtrStopKind(WilderAtrStop s) : s_(s) {}

  WilderAtrStop s_;
};

}  // namespace

FactoryResult build_VoltyStop(const Params& p) {
  return build_with<Usize, F64>(p, &WilderAtrStopKind<volty_step>::create);
}
FactoryResult build_YoyoExit(const Params& p) { return build_with<Usize, F64>(p, &WilderAtrStopKind<yoyo_step>::create); }

}  // namespace zk
