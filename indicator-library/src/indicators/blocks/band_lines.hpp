#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace zk {

// The three lines of a band or channel kind.
struct BandLines {
  double upper;
  double middle;
  double lower;
};

// A centre line with a line the same width above and below it.
inline BandLines around(double centre, double width) { return {centre + width, centre, centre - width}; }

// The outputs of the kinds that draw "upper", "middle" and "lower" and give
// the upper line as their value. A kind derives from it and hands each set of
// lines it computes to `give`.
class BandOutputs {
 public:
  static constexpr std::array<std::string_view, 3> kOutputs{"upper", "middle", "lower"};

  void write_outputs(std::span<double, 3> out) const {
    out[0] = last_.upper;
    out[1] = last_.middle;
    out[2] = last_.lower;
  }

 protected:
  std::optional<double> give(const BandLines& lines) {
    last_ = lines;
    return lines.upper;
  }

 private:
  BandLines last_{};
};

}  // namespace zk
