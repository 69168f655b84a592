#pragma once

#include <optional>

#include "bar_context.hpp"
#include "breadth/breadth_terms.hpp"

namespace zk {

// The McClellan oscillator, as the kind `McClellanOscillator` and as the part
// that `McClellanSummationIndex` embeds: a fast (0.1) and a slow (0.05)
// exponential average of the ratio-adjusted net advances
// r = ((adv - dec) / (adv + dec)) x 1000, both seeded with the first r, and
// the value fast - slow (0 on the first cross-section). Each average moves as
// (r - avg) x k + avg, every operation rounded on its own.
class McClellanOscillator {
 public:
  std::optional<double> update(const BarContext& ctx) {
    if (ctx.cross_section == nullptr) return std::nullopt;
    const BreadthTerms t = BreadthTerms::of(*ctx.cross_section);
    const double r = (t.net_advances() / t.movers_or_one()) * 1000.0;
    if (seeded_) {
      fast_ = (r - fast_) * 0.1 + fast_;
      slow_ = (r - slow_) * 0.05 + slow_;
    } else {
      fast_ = r;
      slow_ = r;
      seeded_ = true;
    }
    return fast_ - slow_;
  }
  std::size_t warmup_period() const { return 1; }

 private:
  double fast_ = 0.0;
  double slow_ = 0.0;
  bool seeded_ = false;
};

}  // namespace zk
