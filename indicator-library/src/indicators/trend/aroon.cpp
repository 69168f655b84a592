#include "trend/aroon.hpp"

#include <array>
#include <limits>

#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {

Result<AroonCore, IndicatorError> AroonCore::create(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  return AroonCore(period);
}

std::optional<AroonLines> AroonCore::push(const Candle& c) {
  ranges_.push({c.high, c.low});
  if (!ranges_.full()) return std::nullopt;
  double highest = -std::numeric_limits<double>::infinity();
  double lowest = std::numeric_limits<double>::infinity();
  std::size_t at_highest = 0;
  std::size_t at_lowest = 0;
  for (std::size_t i = 0; i < ranges_.size(); ++i) {
    const Range& r = ranges_[i];
    if (r.first >= highest) {
      highest = r.first;
      at_highest = i;
    }
    if (r.second <= lowest) {
      lowest = r.second;
      at_lowest = i;
    }
  }
  return AroonLines{static_cast<double>(at_highest) * 100.0 / n_, static_cast<double>(at_lowest) * 100.0 / n_};
}

namespace {

class Aroon {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"up", "down"};

  static Result<Aroon, IndicatorError> create(std::size_t period) {
    auto core = AroonCore::create(period);
    if (!core) return core.error();
    return Aroon(std::move(*core));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    auto lines = core_.push(ctx.candle);
    if (!lines) return std::nullopt;
    last_ = *lines;
    return lines->up;
  }
  std::size_t warmup_period() const { return core_.warmup_period(); }

  void write_outputs(std::span<double, 2> out) const {
    out[0] = last_.up;
    out[1] = last_.down;
  }

 private:
  explicit Aroon(AroonCore core) : core_(std::move(core)) {}

  AroonCore core_;
  AroonLines last_{};
};

}  // namespace

FactoryResult build_Aroon(const Params& p) { return build_with<Usize>(p, &Aroon::create); }

}  // namespace zk
