#pragma once

#include <cstddef>
#include <optional>

#include "blocks/hilbert_pipeline.hpp"
#include "blocks/recent_values.hpp"

namespace zk {

// The smoothed dominant-cycle period of the closes: at every completed step of
// the Hilbert pipeline (from the 19th finite close) SP = 0.67 SP + period × 0.33,
// given from the 50th finite close on. `HilbertDominantCycle`, `AdaptiveCycle`
// and `SineWave` embed it.
class HilbertCycle {
 public:
  static constexpr std::size_t kFirstValue = 50;

  // One finite close: counts it, advances the pipeline and, when the pipeline
  // completes, SP. Gives the pipeline's step.
  HilbertPipeline::Step advance(double x);

  // advance, then SP once 50 closes are counted.
  std::optional<double> push(double x) {
    advance(x);
    if (!ready()) return std::nullopt;
    return sp_;
  }

  bool ready() const { return closes_ >= kFirstValue; }
  double smoothed_period() const { return sp_; }
  const HilbertPipeline& pipeline() const { return pipeline_; }

 private:
  HilbertPipeline pipeline_;
  double sp_ = 0.0;
  std::size_t closes_ = 0;  // finite closes, counted up to the first value
};

// The dominant-cycle phase: a Hilbert cycle that also keeps the 50 newest
// smoothed prices (from the seventh close) and measures, over the last
// round(SP) of them, the phase of the cycle of that period. The state of
// `HtDcPhase` and the heart of `HtTrendMode`.
class DominantCyclePhase {
 public:
  struct Phase {
    double degrees;
    std::size_t points;  // how many smoothed prices the transform took
  };

  // One finite close; true when the pipeline completed.
  bool advance(double x);

  // The phase of the newest smoothed prices for the present SP.
  Phase phase() const;

  bool ready() const { return cycle_.ready(); }
  double smoothed_period() const { return cycle_.smoothed_period(); }
  // The smoothed price of the latest close (from the seventh).
  double smooth() const { return smooth_[0]; }
  const RecentValues<50>& smoothed_prices() const { return smooth_; }

 private:
  HilbertCycle cycle_;
  RecentValues<50> smooth_;
};

}  // namespace zk
