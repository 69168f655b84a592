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
    // its price away.
    std::erase_if(naked_, [&](double x) { return c.low <= x && x <= c.high; });
    latest_close_ = c.close;
    block_.push_back(c);
    if (block_.size() == window_) close_block();
    if (!started_) return std::nullopt;
    if (naked_.empty()) return latest_close_;
    double choice = naked_.front();
    for (double x : naked_) {
      if (std::fabs(x - latest_close_) < std::fabs(choice - latest_close_)) choice = x;
    }
    return choice;
  }
  std::size_t warmup_period() const { return window_; }

 private:
  NakedPoc(std::size_t window, std::size_t bins) : profile_(bins), window_(window) { block_.reserve(window); }

  void close_block() {
    const Extremes span = price_span(block_);
    double price = span.lowest;
    if (span.highest - span.lowest > 0.0) {
      profile_.build(block_, span.lowest, span.highest);
      price = profile_.centre(profile_.point_of_control());
    }
    naked_.push_back(price);
    block_.clear();
    started_ = true;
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
