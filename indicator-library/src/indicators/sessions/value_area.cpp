#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "kind_builders.hpp"
#include "sessions/price_profile.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The point of control of the last W candles' volume profile and the value
// area around it: grown one bin at a time toward the fuller neighbour (upward
// on a tie) until it holds the fraction p of the window's volume or spans
// every bin. `ValueArea` reports the area's outer edges, `CompositeProfile`
// the centres of its edge bins; the two also refuse a bad fraction with
// different errors.
class ValueArea {
 public:
  static constexpr std::array<std::string_view, 3> kOutputs{"poc", "vah", "val"};

  enum class Bounds { Edges, Centres };

  static Result<ValueArea, IndicatorError> create(std::size_t window, std::size_t bins, double fraction,
                                                  Bounds bounds) {
    if (auto e = check_no_zero_size(window, bins)) return *e;
    if (!(fraction > 0.0 && fraction <= 1.0)) {
      constexpr std::string_view kDetail = "value_area_pct must be in (0, 1]";
      return bounds == Bounds::Edges ? IndicatorError::invalid_period(kDetail)
                                     : IndicatorError::invalid_parameter(kDetail);
    }
    if (auto e = check_size_bound(window, bins)) return *e;
    return ValueArea(window, bins, fraction, bounds);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const auto span = s_.push(ctx.candle);
    if (!span) return std::nullopt;
    if (!(span->highest - span->lowest > 0.0)) {
      poc_ = vah_ = val_ = span->lowest;
      return poc_;
    }
    s_.build(*span);
    const PriceProfile<double>& bins = s_.profile;
    const std::size_t c = bins.point_of_control();
    double total = 0.0;
    for (std::size_t i = 0; i < bins.size(); ++i) total = total + bins[i];
    const double target = total * fraction_;
    std::size_t a = c;
    std::size_t b = c;
    const std::size_t top = bins.size() - 1;
    double acc = bins[c];
    while (!(target <= acc)) {
      if (a == 0 && b == top) break;
      if (a == 0 || (b != top && bins[b + 1] >= bins[a - 1])) {
        acc = acc + bins[++b];
      } else {
        acc = acc + bins[--a];
      }
    }
    const double lo = bins.lo();
    const double width = bins.width();
    poc_ = bins.centre(c);
    if (bounds_ == Bounds::Edges) {
      vah_ = lo + width * static_cast<double>(b + 1);
      val_ = lo + static_cast<double>(a) * width;
    } else {
      vah_ = lo + width * (static_cast<double>(b) + 0.5);
      val_ = lo + (static_cast<double>(a) + 0.5) * width;
    }
    return poc_;
  }
  std::size_t warmup_period() const { return s_.period(); }
  void write_outputs(std::span<double, 3> out) const {
    out[0] = poc_;
    out[1] = vah_;
    out[2] = val_;
  }

 private:
  ValueArea(std::size_t window, std::size_t bins, double fraction, Bounds bounds)
      : s_(window, bins), fraction_(fraction), bounds_(bounds) {}

  ProfileWindow<double> s_;
  double fraction_;
  Bounds bounds_;
  double poc_ = 0.0;
  double vah_ = 0.0;
  double val_ = 0.0;
};

}  // namespace

FactoryResult build_ValueArea(const Params& p) {
  return build_with<Usize, Usize, F64>(p, [](std::size_t window, std::size_t bins, double fraction) {
    return ValueArea::create(window, bins, fraction, ValueArea::Bounds::Edges);
  });
}

FactoryResult build_CompositeProfile(const Params& p) {
  return build_with<Usize, Usize, F64>(p, [](std::size_t window, std::size_t bins, double fraction) {
    return ValueArea::create(window, bins, fraction, ValueArea::Bounds::Centres);
  });
}

}  // namespace zk
