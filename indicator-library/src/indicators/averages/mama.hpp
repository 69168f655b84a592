#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "bar_context.hpp"
#include "blocks/hilbert_pipeline.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

struct MamaPair {
  double mama;
  double fama;
};

// The MESA adaptive averages: a fast average (mama) whose smoothing factor
// follows the rate of change of the Hilbert phase of the closes, between the
// slow and the fast limit, and a slower average (fama) that follows it. From
// the fourth to the sixth close both are reset to the smoothed price; the
// first pair is given at the 33rd finite close.
class MamaCore {
 public:
  // Both limits finite and 0 < slow <= fast <= 1.
  static Result<MamaCore, IndicatorError> create(double fast_limit, double slow_limit);

  // None for a non-finite x, which changes nothing, and before the 33rd close.
  std::optional<MamaPair> push(double x);

 private:
  MamaCore(double fast_limit, double slow_limit) : fast_limit_(fast_limit), slow_limit_(slow_limit) {}

  HilbertPipeline pipeline_;
  double fast_limit_;
  double slow_limit_;
  double phase_ = 0.0;
  double mama_ = 0.0;
  double fama_ = 0.0;
  std::size_t closes_ = 0;  // finite closes, counted up to the first pair
};

// The kind `Mama`: mama as its value, "mama" and "fama" as outputs.
class Mama {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"mama", "fama"};

  static Result<Mama, IndicatorError> create(double fast_limit, double slow_limit);

  std::optional<double> update(const BarContext& ctx);
  std::size_t warmup_period() const { return 33; }
  void write_outputs(std::span<double, 2> out) const {
    out[0] = last_.mama;
    out[1] = last_.fama;
  }

 private:
  friend class Fama;
  explicit Mama(MamaCore core) : core_(std::move(core)) {}

  MamaCore core_;
  MamaPair last_{};
};

// The kind `Fama`: the slow average alone.
class Fama {
 public:
  static Result<Fama, IndicatorError> create(double fast_limit, double slow_limit);

  std::optional<double> update(const BarContext& ctx);
  std::size_t warmup_period() const { return 33; }

 private:
  explicit Fama(MamaCore core) : core_(std::move(core)) {}

  MamaCore core_;
};

}  // namespace zk
