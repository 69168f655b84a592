#pragma once

#include <algorithm>
#include <optional>

namespace zk {

// A stop on the close that starts long at a level below the first close, turns
// on a strict crossing (a close exactly on the stop keeps the run) and
// otherwise only tightens: the state of `PercentageTrailingStop` and
// `StepTrailingStop`, which differ only in the levels they put below and above
// a close.
class CloseTrailingStop {
 public:
  // `below(c)` and `above(c)` are the kind's levels for the close c.
  template <class Below, class Above>
  double step(double c, Below below, Above above) {
    if (!stop_) {
      stop_ = below(c);
    } else if (long_) {
      if (*stop_ > c) {
        long_ = false;
        stop_ = above(c);
      } else {
        stop_ = std::max(*stop_, below(c));
      }
    } else if (c > *stop_) {
      long_ = true;
      stop_ = below(c);
    } else {
      stop_ = std::min(*stop_, above(c));
    }
    return *stop_;
  }

 private:
  std::optional<double> stop_;
  bool long_ = true;
};

}  // namespace zk
