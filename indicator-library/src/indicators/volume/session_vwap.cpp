#include <cstdint>
#include <optional>

#include "blocks/civil_time.hpp"
#include "blocks/typical_price.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The volume-weighted average typical price of the local day so far. A candle
// of another local date, earlier or later, starts a new session; while the
// session has traded nothing the bar's own typical price stands in, so every
// valid candle gives a value.
class SessionVwap {
 public:
  static Result<SessionVwap, IndicatorError> make(std::int32_t offset) { return SessionVwap(offset); }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const CivilDate d = local_civil_date(c.time, offset_);
    if (date_ != d) {
      date_ = d;
      price_volume_ = 0.0;
      volume_ = 0.0;
    }
    const double tp = typical_price(c);
    price_volume_ = c.volume * tp + price_volume_;
    volume_ = c.volume + volume_;
    if (volume_ > 0.0) return price_volume_ / volume_;
    return tp;
  }
  std::size_t warmup_period() const { return 1; }

 private:
  explicit SessionVwap(std::int32_t offset) : offset_(offset) {}

  std::optional<CivilDate> date_;
  double price_volume_ = 0.0;
  double volume_ = 0.0;
  std::int32_t offset_;
};

}  // namespace

FactoryResult build_SessionVwap(const Params& p) { return build_with<I32>(p, &SessionVwap::make); }

}  // namespace zk
