#include <array>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include "blocks/civil_time.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The high-low range of each eight-hour block of the local day: hours 0 to 7,
// 8 to 15 and 16 to 23. Every block starts empty at local midnight (and on
// any change of date, an earlier one included); an empty block reads 0.
class SessionRange {
 public:
  static constexpr std::array<std::string_view, 3> kOutputs{"asia", "eu", "us"};

  static Result<SessionRange, IndicatorError> make(std::int32_t offset) { return SessionRange(offset); }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const CivilDate d = local_civil_date(c.time, offset_);
    if (date_ != d) {
      date_ = d;
      blocks_.fill(Block{});
    }
    Block& b = blocks_[local_hour_of_day(c.time, offset_) / 8];
    if (c.high > b.high) b.high = c.high;
    if (c.low < b.low) b.low = c.low;
    return range(0);
  }
  std::size_t warmup_period() const { return 1; }
  void write_outputs(std::span<double, 3> out) const {
    for (std::size_t i = 0; i < 3; ++i) out[i] = range(i);
  }

 private:
  struct Block {
    double high = -std::numeric_limits<double>::infinity();
    double low = std::numeric_limits<double>::infinity();
  };

  explicit SessionRange(std::int32_t offset) : offset_(offset) {}

  double range(std::size_t i) const {
    const Block& b = blocks_[i];
    return b.low <= b.high ? b.high - b.low : 0.0;
  }

  std::optional<CivilDate> date_;
  std::array<Block, 3> blocks_{};
  std::int32_t offset_;
};

}  // namespace

FactoryResult build_SessionRange(const Params& p) { return build_with<I32>(p, &SessionRange::make); }

}  // namespace zk
