#include <algorithm>
#include <cmath>
#include <utility>

#include "blocks/addend_if.hpp"
#include "blocks/rolling_sum.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Volume-synchronised probability of informed trading: trade volume is poured
// into buckets of exactly V, each completed bucket leaves its imbalance
// |buy volume - sell volume|, and the value is the sum of the last N
// imbalances over N × V. The open bucket never counts.
//
// Only N whole buckets can still count after a trade, so a trade that would
// fill more than the open bucket and N further ones is cut down first to what
// fills exactly those, plus its remainder: pouring never takes more than
// N + 2 fills, whatever the trade's size.
class Vpin {
 public:
  static Result<Vpin, IndicatorError> create(double bucket_volume, std::size_t bucket_count) {
    if (bucket_count == 0) return IndicatorError::zero_period();
    if (bucket_count > MAX_PERIOD) return IndicatorError::period_too_long();
    if (!std::isfinite(bucket_volume) || !(bucket_volume > 0.0)) {
      return IndicatorError::invalid_parameter("VPIN bucket_volume must be finite and positive");
    }
    auto imbalances = RollingSum::create(bucket_count);
    if (!imbalances) return imbalances.error();
    return Vpin(bucket_volume, std::move(*imbalances));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (ctx.trades.empty()) return std::nullopt;
    for (const TradePrint& t : ctx.trades) pour(t);
    if (!imbalances_.full()) return std::nullopt;
    return imbalances_.sum() / (static_cast<double>(imbalances_.period()) * volume_);
  }
  std::size_t warmup_period() const { return 1; }

 private:
  Vpin(double bucket_volume, RollingSum imbalances)
      : imbalances_(std::move(imbalances)), volume_(bucket_volume) {}

  void pour(const TradePrint& t) {
    const double count = static_cast<double>(imbalances_.period());
    const double room = volume_ - filled_;
    double s = t.size;
    if (s > room && (s - room) / volume_ > count) s = std::fmod(s - room, volume_) + (room + volume_ * count);
    const bool buy = t.side == TradeSide::Buy;
    while (s > 0.0) {
      // Both are positive numbers here, so the plain smaller of the two is
      // what fmin gives, without its call.
      const double take = std::min(s, volume_ - filled_);
      // The side follows no pattern a branch could predict.
      bought_ = bought_ + addend_if(buy, take);
      sold_ = sold_ + addend_if(!buy, take);
      filled_ = filled_ + take;
      if (filled_ >= volume_) {
        imbalances_.push(std::fabs(bought_ - sold_));
        bought_ = sold_ = filled_ = 0.0;
      }
      s = s - take;
    }
  }

  RollingSum imbalances_;
  double volume_;
  double bought_ = 0.0;  // of the open bucket
  double sold_ = 0.0;
  double filled_ = 0.0;
};

}  // namespace

FactoryResult build_Vpin(const Params& p) { return build_with<F64, Usize>(p, &Vpin::create); }

}  // namespace zk
