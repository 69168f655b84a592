#pragma once

#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

#include "bar_context.hpp"
#include "indicator.hpp"

namespace zk {

// The kind around a recursive filter of the closes: a non-finite close gives
// nothing and leaves the filter as it was; every other close steps the filter,
// whose output is the value from the first close on. `Stage` has
// `step(double)` giving a double, or an optional double where the filter can
// refuse a step after consuming the close.
template <class Stage>
class CloseFilter {
 public:
  explicit CloseFilter(Stage stage) : stage_(std::move(stage)) {}

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    if constexpr (std::is_same_v<decltype(stage_.step(*x)), std::optional<double>>) {
      return again(stage_.step(*x));
    } else {
      return stage_.step(*x);
    }
  }
  std::size_t warmup_period() const { return 1; }

 private:
  Stage stage_;
};

}  // namespace zk
