#pragma once

#include <optional>
#include <utility>

#include "bar_context.hpp"

namespace zk {

// The one-bar change of the accepted closes, x - (the previous accepted
// close). A close that is not finite gives none and changes nothing; the first
// accepted close gives none and becomes the previous one.
class CloseChange {
 public:
  std::optional<double> take(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    const auto previous = std::exchange(previous_, *x);
    if (!previous) return std::nullopt;
    return *x - *previous;
  }

 private:
  std::optional<double> previous_;
};

}  // namespace zk
