#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "blocks/windows.hpp"

// The highest (or lowest) of the last N values and where it stands, for the
// kinds that would otherwise scan their window at every step.
//
// The values are cut into blocks of N in arrival order. Within the block being
// filled the extreme so far is carried forward; when a block is complete, the
// extreme of each of its tails is found once, walking back from its newest
// value. The last N values are a tail of the previous block followed by the
// head of the current one, so their extreme is one comparison of two extremes
// already known. A step costs a few comparisons whatever N, with no branch
// that waits on the data, and since it only compares, as a scan from the
// oldest value does, it finds exactly what that scan finds, the sign of a zero
// included. The owning kind checks N (at least 1) before it makes one; the
// storage for N entries is made at once and left untouched until used, so a
// long window costs memory only as it fills.
namespace zk {

// Which of equal extremes a window reports: the oldest, as a scan from the
// oldest value with strict comparisons finds it, or the newest, as one with
// non-strict comparisons does.
enum class TieGoesTo { Oldest, Newest };

// The last N entries of a stream folded by `Fold::join(older, newer)`, which
// must be associative (a choice among the entries, as an extreme is, is). A
// window of a few entries is folded afresh from its oldest when read, which
// costs less than keeping the blocks.
template <class Fold>
class SlidingFold {
 public:
  using Entry = typename Fold::Entry;

  explicit SlidingFold(std::size_t n)
      : slots_(std::make_unique_for_overwrite<Entry[]>(n <= kScannedUpTo ? 2 * n : n)), n_(n) {}

  void push(const Entry& e) {
    if (scanned()) {
      // Each entry is kept twice, N slots apart, so the window is always one
      // run of slots.
      slots_[filled_] = e;
      slots_[filled_ + n_] = e;
      if (++filled_ == n_) filled_ = 0;
      if (held_ < n_) ++held_;
      whole_ = held_ == n_;
      return;
    }
    slots_[filled_] = e;
    head_ = filled_ == 0 ? e : Fold::join(head_, e);
    if (++filled_ == n_) {
      close_block();
      filled_ = 0;
      whole_ = true;
    }
  }

  bool full() const { return whole_; }
  std::size_t period() const { return n_; }
  // Whether the window is short enough to be folded afresh when read; then
  // `held` gives its entries from the oldest.
  bool scanned() const { return n_ <= kScannedUpTo; }
  std::span<const Entry> held() const { return {&slots_[filled_ + n_ - held_], held_}; }
  // The fold of the entries held: the last N once full; Fold::empty() before
  // the first push.
  Entry folded() const {
    if (scanned()) {
      if (held_ == 0) return Fold::empty();
      const auto run = held();
      Entry f = run[0];
      for (std::size_t i = 1; i < run.size(); ++i) f = Fold::join(f, run[i]);
      return f;
    }
    if (!whole_ || filled_ == 0) return head_;
    return Fold::join(slots_[filled_], head_);
  }

 private:
  static constexpr std::size_t kScannedUpTo = 8;

  // Each slot of the block just completed takes the fold of itself and every
  // later slot; the next block overwrites them from the front as the window
  // leaves them behind.
  void close_block() {
    for (std::size_t j = n_ - 1; j-- > 0;) slots_[j] = Fold::join(slots_[j], slots_[j + 1]);
  }

  // Blocks: the current block's entries so far, then the tail folds of the
  // previous block from slot `filled_` on. Scanned: the last N entries, twice.
  std::unique_ptr<Entry[]> slots_;
  std::size_t n_;
  std::size_t filled_ = 0;  // the slot the next entry takes
  std::size_t held_ = 0;    // scanned: how many entries are held
  bool whole_ = false;
  Entry head_ = Fold::empty();  // blocks: the fold of the current block so far
};

// The extreme of some values, with the arrival numbers of the oldest and of
// the newest value equal to it. The empty end (-inf for a highest, +inf for a
// lowest) stands in for a NaN, which a scan passes over just as it passes over
// a value there.
template <bool Highest, TieGoesTo Tie>
struct ExtremeFold {
  struct Entry {
    double value;
    std::uint64_t first;
    std::uint64_t last;
  };

  static constexpr double kEmpty = Highest ? -INFINITY : INFINITY;

  static Entry empty() { return {kEmpty, 0, 0}; }
  static bool beyond(double a, double b) { return Highest ? a > b : a < b; }
  static Entry of(double x, std::uint64_t seq) { return {std::isnan(x) ? kEmpty : x, seq, seq}; }
  static Entry join(const Entry& older, const Entry& newer) {
    const bool newer_beyond = beyond(newer.value, older.value);
    const bool older_beyond = beyond(older.value, newer.value);
    const bool take_newer = Tie == TieGoesTo::Oldest ? newer_beyond : !older_beyond;
    return {take_newer ? newer.value : older.value, newer_beyond ? newer.first : older.first,
            older_beyond ? older.last : newer.last};
  }
};

template <bool Highest, TieGoesTo Tie = TieGoesTo::Oldest>
class WindowExtreme {
  using Fold = ExtremeFold<Highest, Tie>;

 public:
  explicit WindowExtreme(std::size_t n) : fold_(n) {}

  // The oldest value leaves a full window. A NaN takes its place in the
  // window but never becomes the extreme, as a scan never takes one.
  void push(double x) { fold_.push(Fold::of(x, pushes_++)); }

  bool full() const { return fold_.full(); }
  std::size_t period() const { return fold_.period(); }
  // Whether the window holds nothing beyond the empty end: nothing at all,
  // or nothing but NaNs.
  bool empty() const { return !Fold::beyond(value(), Fold::kEmpty); }
  // The extreme of the values held; -inf (highest) or +inf (lowest) when the
  // window is empty, where an empty scan starts.
  double value() const {
    if (fold_.scanned()) return scan().value;
    return fold_.folded().value;
  }
  // Where the extreme that `value` reports stands, 0 for the oldest value
  // held (the window not empty).
  std::size_t position() const {
    if (fold_.scanned()) return scan().at;
    const auto e = fold_.folded();
    return static_cast<std::size_t>((Tie == TieGoesTo::Oldest ? e.first : e.last) - oldest_seq());
  }
  // Whether the value at `position` is strictly beyond every other held: the
  // oldest and the newest value at the extreme are that one.
  bool unique_at(std::size_t position) const {
    if (fold_.scanned()) {
      const auto run = fold_.held();
      if (position >= run.size()) return false;
      const double x = run[position].value;
      for (std::size_t i = 0; i < run.size(); ++i) {
        if (i != position && !Fold::beyond(x, run[i].value)) return false;
      }
      return Fold::beyond(x, Fold::kEmpty);
    }
    const auto e = fold_.folded();
    return e.first == e.last && e.first == oldest_seq() + position && Fold::beyond(e.value, Fold::kEmpty);
  }

 private:
  struct Found {
    double value;
    std::size_t at;
  };

  // A short window's extreme and its place, by the fold's own rule.
  Found scan() const {
    const auto run = fold_.held();
    Found f{Fold::kEmpty, 0};
    if (run.empty()) return f;
    f.value = run[0].value;
    for (std::size_t i = 1; i < run.size(); ++i) {
      const double x = run[i].value;
      const bool take = Tie == TieGoesTo::Oldest ? Fold::beyond(x, f.value) : !Fold::beyond(f.value, x);
      f.value = take ? x : f.value;
      f.at = take ? i : f.at;
    }
    return f;
  }

  std::uint64_t oldest_seq() const { return pushes_ > period() ? pushes_ - period() : 0; }

  SlidingFold<Fold> fold_;
  std::uint64_t pushes_ = 0;
};

// The highest of one series and the lowest of another, with the empty ends
// standing in for NaNs as above.
template <TieGoesTo Tie>
struct RangeFold {
  struct Entry {
    double high;
    double low;
  };

  static Entry empty() { return {-INFINITY, INFINITY}; }
  static Entry of(double high, double low) {
    return {std::isnan(high) ? -INFINITY : high, std::isnan(low) ? INFINITY : low};
  }
  static Entry join(const Entry& older, const Entry& newer) {
    if constexpr (Tie == TieGoesTo::Oldest) {
      return {newer.high > older.high ? newer.high : older.high, newer.low < older.low ? newer.low : older.low};
    } else {
      return {newer.high >= older.high ? newer.high : older.high, newer.low <= older.low ? newer.low : older.low};
    }
  }
};

// The highest of one series and the lowest of another over the last N steps
// (a candle's highs and lows, or one series given twice), as `Extremes`: what
// the window kinds that read a range would find by scanning.
template <TieGoesTo Tie = TieGoesTo::Oldest>
class WindowRange {
 public:
  explicit WindowRange(std::size_t n) : fold_(n) {}

  void push(double upper, double lower) { fold_.push(RangeFold<Tie>::of(upper, lower)); }
  void push(double x) { push(x, x); }

  // push, then the window's extremes once it is whole.
  std::optional<Extremes> push_extremes(double upper, double lower) {
    push(upper, lower);
    if (!full()) return std::nullopt;
    return extremes();
  }

  bool full() const { return fold_.full(); }
  std::size_t period() const { return fold_.period(); }
  Extremes extremes() const {
    const auto e = fold_.folded();
    Extremes out;
    out.lowest = e.low;
    out.highest = e.high;
    return out;
  }

 private:
  SlidingFold<RangeFold<Tie>> fold_;
};

}  // namespace zk
