/*
 * Turns positional parameters into typed values. Every typed reader goes through f64 first, so a
 * missing or non-finite position is reported the same way whatever type was asked for. Each
 * failure names the kind held in kind_ and the position, and the typed readers also quote the
 * offending value through plain_decimal.
 */
#include "params.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "text.hpp"

namespace zk {
namespace {

constexpr double kEpsilon = 2.220446049250313e-16;

bool integral(double x) { return std::fabs(x - std::trunc(x)) <= kEpsilon; }

FactoryError typed_failure(std::string_view kind, std::string_view pattern, std::size_t i, double x) {
  return FactoryError::invalid_params(kind, fill(pattern, {std::to_string(i), plain_decimal(x)}));
}

}  // namespace

Result<double, FactoryError> Params::f64(std::size_t i) const {
  if (i >= values_.size()) {
    return FactoryError::invalid_params(kind_, fill("missing parameter #{}", {std::to_string(i)}));
  }
  const double x = values_[i];
  if (!std::isfinite(x)) {
    return FactoryError::invalid_params(kind_, fill("parameter #{} must be finite", {std::to_string(i)}));
  }
  return x;
}

Result<std::size_t, FactoryError> Params::usize(std::size_t i) const {
  auto r = f64(i);
  if (!r) return std::move(r).error();
  const double x = *r;
  // Zero and negatives fail here, so 0 is refused even though it is whole; 2.5 gives "parameter #0
  // must be a positive integer, got 2.5".
  if (!(x > 0.0) || !integral(x)) {
    return typed_failure(kind_, "parameter #{} must be a positive integer, got {}", i, x);
  }
  // Saturate rather than convert out of range: an enormous length is then
  // refused by the constructor's upper bound.
  constexpr double kTwoTo64 = 18446744073709551616.0;
  if (x >= kTwoTo64) return std::numeric_limits<std::size_t>::max();
  return static_cast<std::size_t>(std::trunc(x));
}

Result<std::int32_t, FactoryError> Params::i32(std::size_t i) const {
  auto r = f64(i);
  if (!r) return std::move(r).error();
  const double x = *r;
  // Both bounds are inclusive, so -2147483648 and 2147483647 are accepted.
  if (!integral(x) || x > 2147483647.0 || x < -2147483648.0) {
    return typed_failure(kind_, "parameter #{} must be an i32, got {}", i, x);
  }
  return static_cast<std::int32_t>(std::trunc(x));
}

Result<std::uint32_t, FactoryError> Params::u32(std::size_t i) const {
  auto r = f64(i);
  if (!r) return std::move(r).error();
  const double x = *r;
  // Unlike usize, 0 is accepted here.
  if (x < 0.0 || x > 4294967295.0 || !integral(x)) {
    return typed_failure(kind_, "parameter #{} must be a u32, got {}", i, x);
  }
  return static_cast<std::uint32_t>(std::trunc(x));
}

}  // namespace zk
