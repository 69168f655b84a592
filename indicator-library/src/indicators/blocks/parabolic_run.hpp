#pragma once

#include <algorithm>
#include <limits>

namespace zk {

// How the acceleration of a parabolic run grows: it starts at `initial` (and
// again after every reversal), rises by `step` on each new extreme, and never
// exceeds `maximum`.
struct AccelerationSchedule {
  double initial;
  double step;
  double maximum;
};

// A parabolic stop-and-reverse run on candle highs and lows: the stop moves
// towards the run's extreme price by the acceleration, never beyond the
// previous candle's low (long run) or high (short run), and the run reverses
// when a candle's low reaches the stop (long) or its high does (short); a
// touch counts. The acceleration raised on a candle counts from the next
// candle on. The state of `Psar` and `SarExt`, which differ in their start
// and in where the stop goes on a reversal.
class ParabolicRun {
 public:
  bool started() const { return started_; }
  bool is_short() const { return short_; }
  double stop() const { return stop_; }

  // The first candle.
  void start(double high, double low, bool short_run, double stop, double extreme, double acceleration) {
    previous_high_ = high;
    previous_low_ = low;
    short_ = short_run;
    stop_ = stop;
    extreme_ = extreme;
    acceleration_ = acceleration;
    started_ = true;
  }

  // A later candle. `reversal_stop(to_short, extreme)` gives the new stop on a
  // reversal from the old run's extreme.
  template <class ReversalStop>
  void advance(double high, double low, const AccelerationSchedule& longs, const AccelerationSchedule& shorts,
               ReversalStop reversal_stop) {
    const double candidate = ((extreme_ - stop_) * acceleration_) + stop_;
    if (!short_) {
      const double limited = std::min(candidate, previous_low_);
      if (low <= limited) {
        reverse(true, reversal_stop(true, extreme_), low, shorts.initial);
      } else {
        if (high > extreme_) {
          extreme_ = high;
          acceleration_ = std::min(acceleration_ + longs.step, longs.maximum);
        }
        stop_ = limited;
      }
    } else {
      const double limited = std::max(candidate, previous_high_);
      if (high >= limited) {
        reverse(false, reversal_stop(false, extreme_), high, longs.initial);
      } else {
        if (low < extreme_) {
          extreme_ = low;
          acceleration_ = std::min(acceleration_ + shorts.step, shorts.maximum);
        }
        stop_ = limited;
      }
    }
    previous_high_ = high;
    previous_low_ = low;
  }

 private:
  void reverse(bool to_short, double stop, double extreme, double acceleration) {
    short_ = to_short;
    stop_ = stop;
    extreme_ = extreme;
    acceleration_ = acceleration;
  }

  static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  double previous_high_ = kNaN;
  double previous_low_ = kNaN;
  double stop_ = kNaN;
  double extreme_ = kNaN;
  double acceleration_ = 0.0;
  bool started_ = false;
  bool short_ = false;
};

}  // namespace zk
