#pragma once

#include <cstddef>
#include <optional>

#include "errors.hpp"
#include "records.hpp"
#include "result.hpp"

namespace zk {

struct AlligatorValues {
  double jaw;
  double teeth;
  double lips;
};

// The state of `Alligator` and `GatorOscillator`: three smoothed averages of
// the median price, the jaw, the teeth and the lips, each with its own length.
// The lines are not shifted forward in time.
class AlligatorLines {
 public:
  // Any length 0 fails first (all three are tested before any bound); then the
  // jaw, teeth and lips lengths in that order against MAX_PERIOD.
  static Result<AlligatorLines, IndicatorError> create(std::size_t jaw, std::size_t teeth, std::size_t lips);

  // The high and low of a valid candle; the three lines once all are seeded.
  std::optional<AlligatorValues> push(double high, double low);

  // The candle on which the longest stage is seeded.
  std::size_t warmup_period() const;

 private:
  // A smoothed average of length N: the mean of its first N inputs (their sum
  // from 0 divided by N), then ((N - 1) v + m) / N with a true division.
  class Stage {
   public:
    explicit Stage(std::size_t period) : period_(period), n_(static_cast<double>(period)) {}

    std::optional<double> push(double m);
    std::size_t period() const { return period_; }

   private:
    std::optional<double> value_;
    double seed_total_ = 0.0;
    std::size_t seed_count_ = 0;
    std::size_t period_;
    double n_;
  };

  AlligatorLines(std::size_t jaw, std::size_t teeth, std::size_t lips) : jaw_(jaw), teeth_(teeth), lips_(lips) {}

  Stage jaw_;
  Stage teeth_;
  Stage lips_;
};

}  // namespace zk
