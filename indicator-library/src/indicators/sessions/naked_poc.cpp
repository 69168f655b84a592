#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "kind_builders.hpp"
#include "sessions/price_profile.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The candles fall into consecutive blocks of W; each completed block leaves
// the price of its point of control behind, and a price is forgotten as soon
// as a later candle trades through it. The value is the remembered price
// nearest to the latest close (the older on a tie), or that close when none
// is left. The list of remembered prices has no bound: a market that keeps
// trending away from its old levels keeps every one of them.
class NakedPoc {
 public:
  static Result<NakedPoc, IndicatorError> create(std::size_t window, std::size_t bins) {
    if (auto e = check_profile_sizes(window, bins)) return *e;
    return NakedPoc(window, bins);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    // Before the block can close, so a block's own last candle never takes
    // its price away. The same pass looks for the survivor nearest to this
    // close, which is the value unless the block closes now.
    latest_close_ = c.close;
    const auto nearest = sweep(c.low, c.high);
    block_.push_back(c);
    if (block_.size() == window_) return close_block(nearest);
    if (!started_) return std::nullopt;
    return nearest ? nearest->price : latest_close_;
  }
  std::size_t warmup_period() const { return window_; }

 private:
  NakedPoc(std::size_t window, std::size_t bins) : profile_(bins), window_(window) { block_.reserve(window); }

  struct Nearest {
    double price;
    double distance;  // from the latest close
  };

  // Forgets the prices in [low, high] and gives the nearest of those left
  // to the latest close, the older on a tie: one pass over the list. Each
  // distance is worked out once; the nearest one so far is kept beside its
  // price, as the same number the comparison would work out again.
  std::optional<Nearest> sweep(double low, double high) {
    std::optional<Nearest> nearest;
    std::size_t kept = 0;
    for (const double x : naked_) {
      if (low <= x && x <= high) continue;
      naked_[kept++] = x;
      const double distance = std::fabs(x - latest_close_);
      if (!nearest) {
        nearest = Nearest{x, distance};
      } else if (distance < nearest->distance) {
        *nearest = Nearest{x, distance};
      }
    }
    naked_.resize(kept);
    return nearest;
  }

  // Records the block's price; the value is then the nearest of the prices
  // left by the sweep and this new one, which only wins when strictly nearer.
  double close_block(const std::optional<Nearest>& nearest) {
    const Extremes span = price_span(block_);
    double price = span.lowest;
    if (span.highest - span.lowest > 0.0) {
      profile_.build(block_, span.lowest, span.highest);
      price = profile_.centre(profile_.point_of_control());
    }
    naked_.push_back(price);
    block_.clear();
    started_ = true;
    if (nearest && !(std::fabs(price - latest_close_) < nearest->distance)) return nearest->price;
    return price;
  }

  std::vector<Candle> block_;
  PriceProfile<double> profile_;
  std::vector<double> naked_;
  double latest_close_ = 0.0;
  std::size_t window_;
  bool started_ = false;
};

}  // namespace

FactoryResult build_NakedPoc(const Params& p) { return build_with<Usize, Usize>(p, &NakedPoc::create); }

}  // namespace zk
