#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace zk {

// A stop that ratchets with its run and turns the run on a strict crossing of
// the close (a close exactly on the stop keeps the run): the direction state
// of several stop kinds. Direction 0 means no value yet, then +1 long and -1
// short.
struct TrailingRun {
  // The outputs of the kinds built on it: the stop, then the direction.
  static constexpr std::array<std::string_view, 2> kOutputs{"value", "direction"};

  double direction = 0.0;
  double stop = 0.0;

  void write_outputs(std::span<double, 2> out) const {
    out[0] = stop;
    out[1] = direction;
  }

  bool started() const { return direction != 0.0; }

  void start(double dir, double at) {
    direction = dir;
    stop = at;
  }

  // One step of a started run. A long stop rises to `long_trail` but never
  // falls; a close below it turns the run short with the stop at
  // `short_start`. A short stop falls to `short_trail` but never rises; a
  // close above it turns the run long at `long_start`. Gives whether the run
  // turned.
  bool advance(double close, double long_trail, double short_trail, double long_start, double short_start) {
    if (direction > 0.0) {
      stop = std::max(stop, long_trail);
      if (stop > close) {
        start(-1.0, short_start);
        return true;
      }
    } else {
      stop = std::min(stop, short_trail);
      if (close > stop) {
        start(1.0, long_start);
        return true;
      }
    }
    return false;
  }
};

}  // namespace zk
