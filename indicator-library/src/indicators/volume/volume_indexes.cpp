#include <optional>

#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The positive and negative volume indexes: from 1000, the index grows by the
// close's relative change on the bars whose volume rose (`Pvi`) or fell
// (`Nvi`) against the bar before, and stands still on every other bar and
// after a close of 0, which has no relative change.
template <bool kOnRisingVolume>
class VolumeIndex {
 public:
  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    if (previous_ && previous_->close != 0.0 && moves(c.volume, previous_->volume)) {
      const double pc = previous_->close;
      index_ = ((c.close - pc) / pc) * index_ + index_;
    }
    previous_ = Previous{c.close, c.volume};
    return index_;
  }
  std::size_t warmup_period() const { return 1; }

 private:
  struct Previous {
    double close;
    double volume;
  };

  static bool moves(double v, double pv) { return kOnRisingVolume ? v > pv : v < pv; }

  std::optional<Previous> previous_;
  double index_ = 1000.0;
};

}  // namespace

FactoryResult build_Pvi(const Params& p) {
  return p.finish(Result<VolumeIndex<true>, IndicatorError>(VolumeIndex<true>{}));
}

FactoryResult build_Nvi(const Params& p) {
  return p.finish(Result<VolumeIndex<false>, IndicatorError>(VolumeIndex<false>{}));
}

}  // namespace zk
