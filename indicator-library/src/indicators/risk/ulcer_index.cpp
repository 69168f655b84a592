#include <cmath>
#include <cstddef>
#include <vector>

#include "blocks/rolling_sum.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The highest of the last N closes, kept as a list of (step, close) entries
// whose closes fall strictly from front to back: a close that enters removes
// every entry it equals or tops, so each close enters and leaves once and the
// front is the maximum. The list never holds more than N entries; its storage
// is a ring of N made once.
class RollingMaximum {
 public:
  explicit RollingMaximum(std::size_t n) : entries_(n), n_(n) {}

  // Takes the close of step `step` (1, 2, ...); gives the highest close of
  // steps step - N + 1 ... step.
  double push(std::size_t step, double close) {
    // Expired entries leave before the new one enters, so the ring of N
    // always has room; the entries kept are the same either way.
    if (step > n_ - 1) {
      const std::size_t first_kept = step - (n_ - 1);
      while (size_ > 0 && at(0).step < first_kept) {
        head_ = head_ + 1 == n_ ? 0 : head_ + 1;
        --size_;
      }
    }
    while (size_ > 0 && at(size_ - 1).close <= close) --size_;
    std::size_t tail = head_ + size_;
    if (tail >= n_) tail -= n_;
    entries_[tail] = Entry{step, close};
    ++size_;
    return at(0).close;
  }

 private:
  struct Entry {
    std::size_t step = 0;
    double close = 0.0;
  };
  const Entry& at(std::size_t i) const {
    std::size_t j = head_ + i;
    if (j >= n_) j -= n_;
    return entries_[j];
  }

  std::vector<Entry> entries_;
  std::size_t n_;
  std::size_t head_ = 0;
  std::size_t size_ = 0;
};

// The root mean square of the percentage drawdowns of the close from its
// highest close of the last N steps, over the last N such drawdowns: a
// drawdown needs N closes and the mean N drawdowns, so the first value comes
// with close 2N - 1.
class UlcerIndex {
 public:
  static Result<UlcerIndex, IndicatorError> create(std::size_t period) {
    auto squares = RollingSum::create(period);
    if (!squares) return squares.error();
    return UlcerIndex(std::move(*squares));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    ++steps_;
    const double highest = highest_.push(steps_, *x);
    if (steps_ < squares_.period()) return std::nullopt;
    double square = 0.0;
    if (highest != 0.0) {
      const double pct = ((*x - highest) * 100.0) / highest;
      square = pct * pct;
    }
    squares_.push(square);
    if (!squares_.full()) return std::nullopt;
    return std::sqrt(squares_.sum() / static_cast<double>(squares_.period()));
  }
  std::size_t warmup_period() const { return 2 * squares_.period() - 1; }

 private:
  explicit UlcerIndex(RollingSum squares) : highest_(squares.period()), squares_(std::move(squares)) {}

  RollingMaximum highest_;
  RollingSum squares_;  // squared percentage drawdowns
  std::size_t steps_ = 0;
};

}  // namespace

FactoryResult build_UlcerIndex(const Params& p) { return build_with<Usize>(p, &UlcerIndex::create); }

}  // namespace zk
