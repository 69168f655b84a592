/*
 * Implements the MESA core and its two kinds. Each finite close passes through the Hilbert
 * pipeline, whose in-phase and quadrature parts give a phase. The drop in that phase since the
 * last complete step sets mama's smoothing factor, and fama follows mama at half that factor. Mama
 * and Fama each own a separate core, so the two kinds never share state; Mama also keeps the last
 * pair for its two outputs.
 */
#include "averages/mama.hpp"

#include <algorithm>
#include <cmath>

#include "kind_builders.hpp"

namespace zk {
namespace {

constexpr double kEpsilon = 2.220446049250313e-16;
constexpr std::size_t kFirstPair = 33;

}  // namespace

Result<MamaCore, IndicatorError> MamaCore::create(double fast_limit, double slow_limit) {
  const bool finite = std::isfinite(fast_limit) && std::isfinite(slow_limit);
  if (!finite || !(0.0 < slow_limit && slow_limit <= fast_limit && fast_limit <= 1.0)) {
    return IndicatorError::invalid_period("fast_limit, slow_limit must satisfy 0 < slow_limit <= fast_limit <= 1");
  }
  return MamaCore(fast_limit, slow_limit);
}

std::optional<MamaPair> MamaCore::push(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  // The count stops at kFirstPair, so it stays bounded and still tells whether the first pair is
  // due.
  if (closes_ < kFirstPair) ++closes_;
  const HilbertPipeline::Step step = pipeline_.push(x);
  if (!step.smoothed) return std::nullopt;
  // Resetting both averages to the smoothed price makes the adaptive step start from the price
  // rather than from 0.
  if (pipeline_.closes() < 7) {
    mama_ = step.smooth;
    fama_ = step.smooth;
    return std::nullopt;
  }
  if (!step.complete) return std::nullopt;

  const double previous_phase = phase_;
  const double i1 = pipeline_.i1();
  // Near I1 = 0 the phase keeps its last value.
  if (std::fabs(i1) > kEpsilon) phase_ = std::atan(pipeline_.q1() / i1) * 57.29577951308232;
  // The phase drop is floored at 1, so alpha never exceeds fast_limit. With fast 0.5 and slow
  // 0.05, a drop of 5 gives alpha 0.1, and a rise in phase gives alpha 0.5.
  const double delta = std::max(previous_phase - phase_, 1.0);
  const double alpha = std::max(fast_limit_ / delta, slow_limit_);
  mama_ = (1.0 - alpha) * mama_ + x * alpha;
  fama_ = (1.0 - 0.5 * alpha) * fama_ + (0.5 * alpha) * mama_;
  // Before the first pair is due, both averages still advance; only the output is held back.
  if (closes_ < kFirstPair) return std::nullopt;
  return MamaPair{mama_, fama_};
}

Result<Mama, IndicatorError> Mama::create(double fast_limit, double slow_limit) {
  auto core = MamaCore::create(fast_limit, slow_limit);
  if (!core) return core.error();
  return Mama(std::move(*core));
}

std::optional<double> Mama::update(const BarContext& ctx) {
  auto pair = core_.push(ctx.candle.close);
  if (!pair) return std::nullopt;
  // last_ is replaced only when a pair comes out, so write_outputs keeps the previous pair after a
  // none.
  last_ = *pair;
  return pair->mama;
}

Result<Fama, IndicatorError> Fama::create(double fast_limit, double slow_limit) {
  auto mama = Mama::create(fast_limit, slow_limit);
  if (!mama) return mama.error();
  // Fama takes over the core of a freshly built Mama as its friend, so both kinds check the limits
  // in the same way.
  return Fama(std::move(mama->core_));
}

std::optional<double> Fama::update(const BarContext& ctx) {
  auto pair = core_.push(ctx.candle.close);
  if (!pair) return std::nullopt;
  return pair->fama;
}

FactoryResult build_Mama(const Params& p) { return build_with<F64, F64>(p, &Mama::create); }
FactoryResult build_Fama(const Params& p) { return build_with<F64, F64>(p, &Fama::create); }

}  // namespace zk
