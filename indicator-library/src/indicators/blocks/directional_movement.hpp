#pragma once

#include <cstddef>
#include <optional>

#include "errors.hpp"
#include "records.hpp"
#include "result.hpp"

// Wilder's directional movement over a window length n.
//
// Against the previous valid candle each candle gives
//   +DM = h - ph when that exceeds both pl - l and 0, else 0;
//   -DM = pl - l when that exceeds both h - ph and 0, else 0 (equal moves give
//         0 to both);
//   TR  = max(max(h - l, |h - pc|), |l - pc|).
// The first candle gives none of them. Each is smoothed by Wilder's running
// sum: it starts as the SUM of its first n values and then steps as
// S = x + (S - S / n), a true division. This is not the average-true-range
// stage: that one takes h - l on the first candle, starts at the mean and
// steps with a fused multiply-add. Nothing here uses a fused multiply-add.
//
// From the sums: +DI = 100 +DM / TR and -DI = 100 -DM / TR (both 0 when the TR
// sum is 0), DX = 100 |+DI - -DI| / (+DI + -DI) (0 when the sum is 0). ADX
// starts as the mean of the first n DX and steps as (DX + (n - 1) ADX) / n.
// So DI and DX first exist on the (n + 1)-th valid candle and ADX on the 2n-th.
//
// The kinds `PlusDm`, `MinusDm`, `PlusDi`, `MinusDi` and `Dx` read the sums
// or the DI/DX of a DirectionalSums; `Adx` and `Adxr` embed a
// DirectionalMovement. Every push takes a candle that has passed
// validate_candle; a refused candle must not reach it.
namespace zk {

// The three Wilder sums of one step.
struct SmoothedMovement {
  double tr;
  double plus_dm;
  double minus_dm;
};

struct DirectionalIndicators {
  double plus_di;
  double minus_di;
};

// +DI and -DI of a step's sums.
DirectionalIndicators directional_indicators(const SmoothedMovement& s);
// DX of a step's indicators.
double directional_index(const DirectionalIndicators& di);

// The movements of each candle against the previous one and their three
// Wilder sums.
class DirectionalSums {
 public:
  // Checks n (zero, then the MAX_PERIOD bound); nothing is stored per step.
  static Result<DirectionalSums, IndicatorError> create(std::size_t period);

  // The sums from the (n + 1)-th candle on; none before.
  std::optional<SmoothedMovement> push(const Candle& c);

  std::size_t period() const { return period_; }

 private:
  explicit DirectionalSums(std::size_t period) : period_(period) {}

  struct PreviousBar {
    double high;
    double low;
    double close;
  };

  std::optional<PreviousBar> previous_;
  std::optional<SmoothedMovement> smoothed_;
  std::size_t period_;
  SmoothedMovement seed_{0.0, 0.0, 0.0};  // sums of the first n values
  std::size_t seed_count_ = 0;
};

struct AdxValues {
  double plus_di;
  double minus_di;
  double adx;
};

// The sums, their DI and DX, and the average directional index.
class DirectionalMovement {
 public:
  // Checks n (zero, then the MAX_PERIOD bound).
  static Result<DirectionalMovement, IndicatorError> create(std::size_t period);

  // +DI, -DI and ADX from the 2n-th candle on; none before.
  std::optional<AdxValues> push(const Candle& c);

  std::size_t period() const { return sums_.period(); }

 private:
  explicit DirectionalMovement(DirectionalSums sums) : sums_(sums) {}

  DirectionalSums sums_;
  std::optional<double> adx_;
  // The first n DX summed as they come, from -0.0: the same sum as adding a
  // stored list of them at the end, without the list.
  double dx_seed_sum_ = -0.0;
  std::size_t dx_seed_count_ = 0;
};

}  // namespace zk
