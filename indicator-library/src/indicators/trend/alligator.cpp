/*
 * Runs the Alligator's three smoothed lines over each valid candle's high-low midpoint and reports
 * them as one indicator. AlligatorLines::create checks the lengths. Each push then feeds the
 * midpoint to the lips, teeth and jaw stages and returns all three once the longest has seeded.
 * Alligator keeps that last result for write_outputs.
 */
#include "trend/alligator.hpp"

#include <algorithm>
#include <array>

#include "blocks/midpoint.hpp"
#include "indicator.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {

Result<AlligatorLines, IndicatorError> AlligatorLines::create(std::size_t jaw, std::size_t teeth, std::size_t lips) {
  if (jaw == 0 || teeth == 0 || lips == 0) return IndicatorError::zero_period();
  for (std::size_t n : {jaw, teeth, lips}) {
    if (auto e = check_period(n)) return *e;
  }
  return AlligatorLines(jaw, teeth, lips);
}

std::optional<double> AlligatorLines::Stage::push(double m) {
  // Once seeded, N = 3 with v = 2 and m = 6 gives (2 × 2 + 6) / 3 = 10/3.
  if (value_) {
    return kept(value_, ((n_ - 1.0) * *value_ + m) / n_);
  }
  seed_total_ = seed_total_ + m;
  // Seeding with N = 3: inputs 1, 2 and 3 give nothing, nothing, then 6 / 3 = 2.
  if (++seed_count_ < period_) return std::nullopt;
  return kept(value_, seed_total_ / n_);
}

std::optional<AlligatorValues> AlligatorLines::push(double high, double low) {
  const double m = price_midpoint(low, high);
  const auto lips = lips_.push(m);
  const auto teeth = teeth_.push(m);
  const auto jaw = jaw_.push(m);
  // Every stage is pushed before this test, so none misses a midpoint; with lengths 13, 8 and 5
  // the first values come on the 13th valid candle.
  if (!jaw || !teeth || !lips) return std::nullopt;
  return AlligatorValues{*jaw, *teeth, *lips};
}

std::size_t AlligatorLines::warmup_period() const {
  return std::max({jaw_.period(), teeth_.period(), lips_.period()});
}

namespace {

class Alligator {
 public:
  static constexpr std::array<std::string_view, 3> kOutputs{"jaw", "teeth", "lips"};

  static Result<Alligator, IndicatorError> create(std::size_t jaw, std::size_t teeth, std::size_t lips) {
    auto lines = AlligatorLines::create(jaw, teeth, lips);
    if (!lines) return lines.error();
    return Alligator(*lines);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    auto v = lines_.push(ctx.candle.high, ctx.candle.low);
    if (!v) return std::nullopt;
    last_ = *v;
    return v->jaw;
  }
  std::size_t warmup_period() const { return lines_.warmup_period(); }

  void write_outputs(std::span<double, 3> out) const {
    out[0] = last_.jaw;
    out[1] = last_.teeth;
    out[2] = last_.lips;
  }

 private:
  explicit Alligator(AlligatorLines lines) : lines_(lines) {}

  AlligatorLines lines_;
  AlligatorValues last_{};
};

}  // namespace

FactoryResult build_Alligator(const Params& p) { return build_with<Usize, Usize, Usize>(p, &Alligator::create); }

}  // namespace zk
