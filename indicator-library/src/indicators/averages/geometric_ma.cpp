#include <cmath>

#include "blocks/rolling_sum.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The geometric mean of the last p closes, exp(Σ ln close / p), from a
// rolling sum of logarithms; closes that are not above zero are refused.
class GeometricMa {
 public:
  static Result<GeometricMa, IndicatorError> create(std::size_t period) {
    auto logs = RollingSum::create(period);
    if (!logs) return logs.error();
    return GeometricMa(std::move(*logs));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = positive_close(ctx);
    if (!x) return std::nullopt;
    logs_.push(std::log(*x));
    if (!logs_.full()) return std::nullopt;
    return std::exp(logs_.sum() / static_cast<double>(logs_.period()));
  }
  std::size_t warmup_period() const { return logs_.period(); }

 private:
  explicit GeometricMa(RollingSum logs) : logs_(std::move(logs)) {}

  RollingSum logs_;
};

}  // namespace

FactoryResult build_GeometricMa(const Params& p) { return build_with<Usize>(p, &GeometricMa::create); }

}  // namespace zk
