/*
 * Builds an indicator that multiplies each finite close by a fixed scale and takes its tanh, one
 * value per close.
 */
#include <cmath>

#include "kind_builders.hpp"

namespace zk {
namespace {

// tanh of the scaled close: the close squashed into (-1, 1).
class InverseFisherTransform {
 public:
  static Result<InverseFisherTransform, IndicatorError> create(double scale) {
    // Zero, negative, NaN and infinite scales are rejected here.
    if (!finite_positive(scale)) return IndicatorError::invalid_period("scale must be a positive finite number");
    return InverseFisherTransform(scale);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    // For example, scale 0.5 and close 2 give tanh(1) ≈ 0.762; large scaled closes come out near
    // ±1.
    return std::tanh(*x * scale_);
  }
  std::size_t warmup_period() const { return 1; }

 private:
  explicit InverseFisherTransform(double scale) : scale_(scale) {}

  double scale_;
};

}  // namespace

FactoryResult build_InverseFisherTransform(const Params& p) {
  return build_with<F64>(p, &InverseFisherTransform::create);
}

}  // namespace zk
