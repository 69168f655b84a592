#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "blocks/midpoint.hpp"
#include "blocks/ring_window.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The IEEE total order as a signed integer order: a negative number's
// magnitude bits are flipped so that larger magnitudes come first, which puts
// -0 just before +0. Integer comparisons keep searches and picks free of
// branches.
inline std::int64_t total_order_key(double x) {
  const auto bits = std::bit_cast<std::int64_t>(x);
  return bits ^ static_cast<std::int64_t>(static_cast<std::uint64_t>(bits >> 63) >> 1);
}
// The double whose key this is: flipping the same bits again undoes the key.
inline double from_total_order_key(std::int64_t key) {
  return std::bit_cast<double>(key ^ static_cast<std::int64_t>(static_cast<std::uint64_t>(key >> 63) >> 1));
}
// A double's key in one of two integer orders: its total-order key, or
// (kBits) its bits as they lie. Against a value whose sign bit is clear, whose
// bits are its key and at or above zero, every double's bits order as its key
// does (one with the sign bit set is negative either way), so searches and
// clamps about such a value may skip the conversion.
template <bool kBits>
std::int64_t order_key(double x) {
  return kBits ? std::bit_cast<std::int64_t>(x) : total_order_key(x);
}
template <bool kBits>
double from_order_key(std::int64_t key) {
  return kBits ? std::bit_cast<double>(key) : from_total_order_key(key);
}

// The last N numbers, held both in arrival order and as a list kept sorted
// ascending by the IEEE total order (-0 before +0), the same list that
// sorting a copy of the window with sort_ascending gives. A push moves the
// entries between the slot of the value that leaves and the slot of the one
// that enters (or, in a long list, whichever other part is shorter), so the
// window quantiles, medians and ranks of the order statistics kinds cost no
// sort per step.
//
// A short window (N up to kRankedSize) keeps instead the storage slots of its
// values in sorted order, one byte each: a push counts the values below the
// one that enters, then takes the leaving slot out of that order and puts the
// entering one in, a block of bytes at a time. Nothing then waits on where
// the values land, where moving the entries between two places branches on
// how far they lie apart, which in a short window is anyone's guess from one
// step to the next. An entry is read through its slot, and the list is
// written only when it is read whole.
//
// Values are taken as given, NaNs among them (placed where the total order
// puts them); the order is total, so equal entries are the same bits and it
// never matters which of them leaves.
class SortedWindow {
 public:
  static constexpr std::size_t kRankedSize = 32;

  // Checks N (zero, then the MAX_PERIOD bound) and allocates both lists.
  static Result<SortedWindow, IndicatorError> create(std::size_t period);

  // Takes x into the window; the sorted list follows unless it was let fall
  // behind.
  void push(double x) {
    if (behind_) {
      window_.push(x);
      return;
    }
    if (ranked()) push_counting(x);
    else push_searching(x);
  }
  // Stops keeping the sorted list until `catch_up`, for a kind that reads its
  // order statistics on only some of its steps: pushes in between cost what a
  // plain window's do.
  void fall_behind() { behind_ = true; }
  // The sorted list, sorted afresh from the window if it fell behind; later
  // pushes keep it again.
  std::span<const double> catch_up();

  bool full() const { return window_.full(); }
  std::size_t period() const { return window_.capacity(); }
  const RingWindow<double>& window() const { return window_; }
  // The values held, ascending (the list not let fall behind).
  std::span<const double> sorted() const {
    if (unlisted_) write_list();
    return {sorted_.data() + start_, window_.size()};
  }
  // The values held, ascending, read in place as a list is read (q[k],
  // q.size()), without writing a short window's list; valid until the next
  // push.
  class Entries {
   public:
    double operator[](std::size_t k) const { return order_ != nullptr ? values_[order_[k]] : values_[k]; }
    std::size_t size() const { return size_; }

   private:
    friend class SortedWindow;
    Entries(const double* values, const std::uint8_t* order, std::size_t size)
        : values_(values), order_(order), size_(size) {}

    const double* values_;       // a short window's values by slot, or a long one's list
    const std::uint8_t* order_;  // a short window's order; none for a long one
    std::size_t size_;
  };
  Entries entries() const {
    if (ranked()) return {window_.stored().data(), order_.data(), window_.size()};
    return {sorted_.data() + start_, nullptr, window_.size()};
  }
  // A short window's entries (N up to kRankedSize, the list kept), read
  // through its order as entries() reads them, without the test on every
  // read of which kind of list it is.
  struct ShortEntries {
    const double* values;
    const std::uint8_t* order;
    std::size_t count;

    double operator[](std::size_t k) const { return values[order[k]]; }
    std::size_t size() const { return count; }
  };
  bool is_short() const { return ranked(); }
  ShortEntries short_entries() const { return {by_slot_.data(), order_.data(), window_.size()}; }
  // Where the last push put its value in the sorted list (the list kept on
  // that push): ahead of the values with the same bits; valid until the next
  // push.
  std::size_t newest_slot() const { return newest_; }

  // Where x would enter the sorted list as it stands (kept, not let fall
  // behind): ahead of the values with the same bits, so the count of the
  // values held that come before it.
  std::size_t place_of(double x) const {
    // In a short window doubles compare as the total order unless a NaN is
    // held or x is one, or x is a zero (the only cases where the two orders
    // part): then a count over the slots gives the place.
    if (ranked() && nans_ == 0 && !std::isnan(x) && x != 0.0) return count_by_slot<false>(x);
    return place_of_out_of_line(x);
  }
  // As push(x) on a kept list, x's place found by place_of since the last
  // push (or known otherwise); a short window's push is inlined.
  void push_at(double x, std::size_t place) {
    if (ranked()) push_ranked(x, place);
    else push_listed_at(x, place);
  }
  // As push(x), a short window's push inlined into the caller: for an owner
  // whose pushes are its hot path.
  void push_inlined(double x) {
    if (ranked() && !behind_) push_ranked(x, place_of(x));
    else push(x);
  }
  // Whether count_at_or_below(x) may count: a short window whose list is
  // kept, holding no NaN, and x below +inf.
  bool counts_at_or_below(double x) const {
    return ranked() && !behind_ && nans_ == 0 && x < std::numeric_limits<double>::infinity();
  }
  // How many values held compare at or below x as doubles (-0 equal to +0),
  // when counts_at_or_below(x).
  std::size_t count_at_or_below(double x) const { return count_by_slot<true>(x); }

 private:
  // A list of kDriftingSize values or more keeps room before and after it,
  // so that it may move either end by one; it is moved back to the middle
  // when it reaches an edge. Shorter lists move little enough that choosing
  // the cheapest way costs more than it saves.
  explicit SortedWindow(std::size_t period)
      : window_(period),
        slack_(period >= kDriftingSize ? (period < kMostSlack ? period : kMostSlack) : 0),
        sorted_(period + 2 * slack_, 0.0),
        start_(slack_) {}

  static constexpr std::size_t kDriftingSize = 512;
  static constexpr std::size_t kMostSlack = 1024;

  bool ranked() const { return window_.capacity() <= kRankedSize; }
  static constexpr std::array<double, kRankedSize> unfilled_slots() {
    std::array<double, kRankedSize> slots{};
    slots.fill(std::numeric_limits<double>::infinity());
    return slots;
  }
  // For each of the values, where it would enter a long list: the count of
  // the entries that come before it.
  template <std::size_t N>
  std::array<std::size_t, N> places_in_list(std::array<double, N> values) const;
  void push_counting(double x);
  void push_ranked(double x, std::size_t place);
  void push_searching(double x);
  // x enters at `to` while the window fills, or in place of the oldest value,
  // whose slot is `from`.
  void push_moving(double x, std::size_t to, std::size_t from);
  void recentre(std::size_t held);
  void rank_afresh();
  // A short window's values that compare below x as doubles, or (kAtOrBelow)
  // at or below it. The slots not yet filled hold +inf, never below x (nor
  // at or below it, x being below +inf), so the count runs over whole blocks
  // of four.
  template <bool kAtOrBelow>
  std::size_t count_by_slot(double x) const {
    const double* v = by_slot_.data();
#if defined(__SSE2__)
    const __m128d at = _mm_set1_pd(x);
    __m128i lanes = _mm_setzero_si128();
    __m128i more = _mm_setzero_si128();
    // A lane that compares true is all ones, -1 as an integer.
    const auto counted = [&](__m128d values) {
      return _mm_castpd_si128(kAtOrBelow ? _mm_cmple_pd(values, at) : _mm_cmplt_pd(values, at));
    };
    const auto block = [&](std::size_t i) {
      lanes = _mm_sub_epi64(lanes, counted(_mm_load_pd(v + i)));
      more = _mm_sub_epi64(more, counted(_mm_load_pd(v + i + 2)));
    };
    // As many blocks as hold values, unrolled: the jump into them is the
    // same at every push once the window is full, where a loop tested and
    // branched at every block.
    static_assert(kRankedSize == 32);
    switch ((window_.size() + 3) / 4) {
      case 8: block(28); [[fallthrough]];
      case 7: block(24); [[fallthrough]];
      case 6: block(20); [[fallthrough]];
      case 5: block(16); [[fallthrough]];
      case 4: block(12); [[fallthrough]];
      case 3: block(8); [[fallthrough]];
      case 2: block(4); [[fallthrough]];
      case 1: block(0); [[fallthrough]];
      default: break;
    }
    lanes = _mm_add_epi64(lanes, more);
    lanes = _mm_add_epi64(lanes, _mm_unpackhi_epi64(lanes, lanes));
    return static_cast<std::size_t>(_mm_cvtsi128_si64(lanes));
#else
    const std::size_t end = (window_.size() + 3) & ~std::size_t{3};
    std::size_t count = 0;
    for (std::size_t i = 0; i < end; ++i) count += static_cast<std::size_t>(kAtOrBelow ? v[i] <= x : v[i] < x);
    return count;
#endif
  }
  std::size_t place_of_out_of_line(double x) const;
  // push_at on a long list.
  void push_listed_at(double x, std::size_t place);
  // Where a held slot stands in a short window's order.
  std::size_t place_of_slot(std::size_t slot) const;
  // Writes a short window's values to the list in its order.
  void write_list() const;

  RingWindow<double> window_;
  std::size_t slack_;  // room kept on either side of a long list (0 for shorter ones)
  // The list: window_.size() entries from start_. A short window writes it
  // from its order when it is next read whole.
  mutable std::vector<double> sorted_;
  std::size_t start_;
  mutable bool unlisted_ = false;  // a short window's list is behind its order
  // A short window's storage slots in sorted order: the first
  // window_.size() bytes.
  alignas(16) std::array<std::uint8_t, kRankedSize> order_{};
  // A short window's values by storage slot (a copy of the window's, kept
  // only while the list is), +inf in the slots not yet filled.
  alignas(16) std::array<double, kRankedSize> by_slot_ = unfilled_slots();
  std::size_t nans_ = 0;  // NaNs held, counted by a short window only
  std::size_t newest_ = 0;
  bool behind_ = false;
};

inline std::size_t SortedWindow::place_of_slot(std::size_t slot) const {
#if defined(__SSE2__)
  // A held slot appears once among the first window_.size() bytes; the
  // bytes past them may repeat it, but only later. The bit past all of them
  // stops the count should none match.
  const __m128i wanted = _mm_set1_epi8(static_cast<char>(slot));
  const auto* at = reinterpret_cast<const __m128i*>(order_.data());
  const auto low = static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_load_si128(at), wanted)));
  const auto high = static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_load_si128(at + 1), wanted)));
  return static_cast<std::size_t>(std::countr_zero(low | (high << 16) | (std::uint64_t{1} << kRankedSize)));
#else
  std::size_t r = 0;
  while (r < window_.size() && order_[r] != slot) ++r;
  return r;
#endif
}

[[gnu::always_inline]] inline void SortedWindow::push_ranked(double x, std::size_t place) {
  const auto values = window_.stored();
  const std::size_t slot = window_.next_slot();
  // The place among the values that stay: the leaving one, if it came
  // before x, no longer counts. Its own place (none while the window fills:
  // kRankedSize, past every place) closes up.
  std::size_t to = place;
  std::size_t leaving = kRankedSize;
  if (window_.full()) {
    // The entries before x's place are the values below x, whatever the
    // order among equals: the leaving value is below x exactly when its own
    // place comes before x's.
    leaving = place_of_slot(slot);
    to -= static_cast<std::size_t>(leaving < place);
    nans_ -= static_cast<std::size_t>(std::isnan(values[slot]));
  }
  nans_ += static_cast<std::size_t>(std::isnan(x));
#if defined(__SSE2__)
  // Places and slots fit a signed byte; a true compare is all ones. The
  // bytes past the held ones are never read, so what moves into them does
  // not matter.
  auto* at = reinterpret_cast<__m128i*>(order_.data());
  __m128i low = _mm_load_si128(at);
  __m128i high = _mm_load_si128(at + 1);
  const __m128i index_low = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m128i index_high = _mm_add_epi8(index_low, _mm_set1_epi8(16));
  const auto pick = [](__m128i where, __m128i then, __m128i otherwise) {
    return _mm_or_si128(_mm_and_si128(where, then), _mm_andnot_si128(where, otherwise));
  };
  // Out: each place from the leaving one on takes the slot after it.
  const __m128i before_leaving = _mm_set1_epi8(static_cast<char>(static_cast<int>(leaving) - 1));
  const __m128i next_low = _mm_or_si128(_mm_srli_si128(low, 1), _mm_slli_si128(high, 15));
  const __m128i next_high = _mm_srli_si128(high, 1);
  low = pick(_mm_cmpgt_epi8(index_low, before_leaving), next_low, low);
  high = pick(_mm_cmpgt_epi8(index_high, before_leaving), next_high, high);
  // In: each place after `to` takes the slot before it, and `to` takes x's.
  const __m128i into = _mm_set1_epi8(static_cast<char>(to));
  const __m128i entering = _mm_set1_epi8(static_cast<char>(slot));
  const __m128i previous_low = _mm_slli_si128(low, 1);
  const __m128i previous_high = _mm_or_si128(_mm_slli_si128(high, 1), _mm_srli_si128(low, 15));
  low = pick(_mm_cmpgt_epi8(index_low, into), previous_low, pick(_mm_cmpeq_epi8(index_low, into), entering, low));
  high = pick(_mm_cmpgt_epi8(index_high, into), previous_high,
              pick(_mm_cmpeq_epi8(index_high, into), entering, high));
  _mm_store_si128(at, low);
  _mm_store_si128(at + 1, high);
#else
  const std::size_t held = values.size();
  std::size_t count = held;
  if (leaving < kRankedSize) {
    for (std::size_t r = leaving; r + 1 < held; ++r) order_[r] = order_[r + 1];
    --count;
  }
  for (std::size_t r = count; r > to; --r) order_[r] = order_[r - 1];
  order_[to] = static_cast<std::uint8_t>(slot);
#endif
  window_.push(x);
  by_slot_[slot] = x;
  unlisted_ = true;
  newest_ = to;
}

// The last N numbers as the list of all but the newest, kept sorted as
// SortedWindow keeps it, and the newest apart. A push first merges the
// previous newest into the list (the value that leaves goes with it), work
// that does not wait on the value pushed; the window's order statistics
// then take that value in by a clamp. For a kind whose values come at the end
// of a long chain of arithmetic (a volatility, a filter's error), only a
// few steps then wait on each value.
class LaggedSortedWindow {
 public:
  // Checks N (zero, then the MAX_PERIOD bound) and reserves the list.
  static Result<LaggedSortedWindow, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    // A window of one holds no list; one entry of room keeps the list valid.
    auto others = SortedWindow::create(period > 1 ? period - 1 : 1);
    if (!others) return others.error();
    return LaggedSortedWindow(std::move(*others), period == 1);
  }

  void push(double x) {
    // The value that leaves drops out of the list as the newest enters it, at
    // the place already found (or worked out from the count) if a count of
    // its standing was made.
    if (has_newest_ && !single_) {
      switch (standing_) {
        case Standing::kCount: others_.push_at(newest_, place_from_count()); break;
        case Standing::kPlace: others_.push_at(newest_, standing_at_); break;
        case Standing::kNone: others_.push_inlined(newest_); break;
      }
    }
    newest_ = x;
    has_newest_ = true;
    standing_ = Standing::kNone;
  }

  bool full() const { return has_newest_ && (single_ || others_.full()); }
  std::size_t period() const { return single_ ? 1 : others_.period() + 1; }
  // How many values are held.
  std::size_t size() const { return others_.window().size() + (has_newest_ ? 1 : 0); }
  double newest() const { return newest_; }

  // The k-th (from 0) of the values held (at least one) sorted ascending by
  // the IEEE total order, the entry that sorting them all puts there: the
  // newest lands between the list's entries k - 1 and k, so the entry is the
  // newest clamped to them. The clamp is taken on integers, whose minimum and
  // maximum need no branch: which side of an entry the newest falls on is
  // anyone's guess from step to step. A short list's read is inlined; a long
  // one's, and a newest whose sign bit is set, are read out of line.
  double at(std::size_t k) const {
    if (!std::signbit(newest_) && others_.is_short()) return clamped<true>(others_.short_entries(), k);
    return at_out_of_line(k);
  }

  // at(k) and at(k + 1) (k + 1 < size()), from the three entries of the list
  // they are clamped to.
  std::pair<double, double> at_and_next(std::size_t k) const {
    if (!std::signbit(newest_) && others_.is_short()) return pair_clamped<true>(others_.short_entries(), k);
    return at_and_next_out_of_line(k);
  }
  // The median of the values held (at least one) as sorted_median reads it,
  // each value first taken through f (which must keep their order).
  template <class F>
  double median(F&& f) const {
    const std::size_t n = size();
    if (n % 2 == 1) return f(at(n / 2));
    const auto [low, high] = at_and_next(n / 2 - 1);
    return price_midpoint(f(low), f(high));
  }
  double median() const {
    return median([](double v) { return v; });
  }

  // How many values held compare at or below the newest as doubles (-0 equal
  // to +0), itself included; none may be NaN. A short list is counted in one
  // pass over its slots, which waits on nothing but the newest; the next push
  // finds the newest's place from that count, by then without waiting.
  // Otherwise the entries before the newest's place are below it, and its
  // equals as doubles follow (rarely any: one test).
  std::size_t at_or_below_newest() const {
    if (!others_.counts_at_or_below(newest_)) return at_or_below_newest_by_place();
    const std::size_t count = others_.count_at_or_below(newest_);
    if (newest_ != 0.0) {
      standing_ = Standing::kCount;
      standing_at_ = count;
    }
    return count + 1;
  }

  // Visits the values held from the oldest to the newest.
  template <class F>
  void for_each(F&& f) const {
    others_.window().for_each(f);
    if (has_newest_) f(newest_);
  }

 private:
  LaggedSortedWindow(SortedWindow others, bool single) : others_(std::move(others)), single_(single) {}

  // The newest raised to the entry below k, then lowered to the entry at k,
  // on the keys of order_key<kBits>. On bits as they lie (kBits, for a newest
  // whose sign bit is clear) the order matters: the raise gives the newest or
  // an entry with its sign bit clear, against which the entry above orders by
  // its bits too.
  template <bool kBits, class List>
  double clamped(const List& q, std::size_t k) const {
    std::int64_t key = order_key<kBits>(newest_);
    if (k > 0) key = std::max(key, order_key<kBits>(q[k - 1]));
    if (k < q.size()) key = std::min(key, order_key<kBits>(q[k]));
    return from_order_key<kBits>(key);
  }
  // clamped(q, k) and clamped(q, k + 1), from the three entries they read.
  template <bool kBits, class List>
  std::pair<double, double> pair_clamped(const List& q, std::size_t k) const {
    const std::int64_t newest = order_key<kBits>(newest_);
    const std::int64_t shared = order_key<kBits>(q[k]);
    std::int64_t low = newest;
    if (k > 0) low = std::max(low, order_key<kBits>(q[k - 1]));
    low = std::min(low, shared);
    std::int64_t high = std::max(newest, shared);
    if (k + 1 < q.size()) high = std::min(high, order_key<kBits>(q[k + 1]));
    return {from_order_key<kBits>(low), from_order_key<kBits>(high)};
  }
  // at_or_below_newest from the newest's place, for a long list, a list
  // holding a NaN or an infinite newest.
  std::size_t at_or_below_newest_by_place() const;
  // The newest's place from its count at or below: the entries equal to it
  // (the same bits, it being neither a zero nor a NaN) stand just before
  // the count, and those before them are below it.
  std::size_t place_from_count() const {
    const auto q = others_.short_entries();
    std::size_t place = standing_at_;
    while (place > 0 && q[place - 1] == newest_) --place;
    return place;
  }
  double at_out_of_line(std::size_t k) const;
  std::pair<double, double> at_and_next_out_of_line(std::size_t k) const;

  SortedWindow others_;  // all held but the newest
  bool single_;          // N is 1: the newest is all there is
  double newest_ = 0.0;
  bool has_newest_ = false;
  // What at_or_below_newest found of the newest's standing, for the next
  // push: nothing, its place, or (a short list, the newest neither a zero
  // nor a NaN) its count at or below.
  enum class Standing : std::uint8_t { kNone, kPlace, kCount };
  mutable Standing standing_ = Standing::kNone;
  mutable std::size_t standing_at_ = 0;
};

// The run of values equal, as doubles compare (-0 equal to +0), to q[at] in
// a list q sorted ascending that holds no NaN: q[first, end). It is walked
// out from `at` in doubling strides and then bisected, so a value without
// equals costs one comparison on each side and a run of r about 2 log r.
struct EqualRun {
  std::size_t first;
  std::size_t end;
};
template <class List>
EqualRun equal_run(const List& q, std::size_t at) {
  const double v = q[at];
  // Down: q[low] equals v; once a probe below differs, the first equal lies
  // in [bound, low].
  std::size_t low = at;
  std::size_t bound = 0;
  for (std::size_t stride = 1; stride <= low; stride *= 2) {
    if (q[low - stride] != v) {
      bound = low - stride + 1;
      break;
    }
    low -= stride;
  }
  while (bound < low) {
    const std::size_t mid = bound + (low - bound) / 2;
    if (q[mid] == v) low = mid;
    else bound = mid + 1;
  }
  // Up: q[high] equals v and q[end] does not (or end is the size).
  std::size_t high = at;
  std::size_t end = q.size();
  for (std::size_t stride = 1; high + stride < q.size(); stride *= 2) {
    if (q[high + stride] != v) {
      end = high + stride;
      break;
    }
    high += stride;
  }
  while (end - high > 1) {
    const std::size_t mid = high + (end - high) / 2;
    if (q[mid] == v) high = mid;
    else end = mid;
  }
  return {low, end};
}

// The median of a list sorted ascending (not empty), read as q[k]: its
// middle value, or the midpoint of its two middle values.
template <class List>
double sorted_median(const List& q) {
  const std::size_t n = q.size();
  return n % 2 == 1 ? q[n / 2] : price_midpoint(q[n / 2 - 1], q[n / 2]);
}

// The distances d(q_i) of a list q sorted ascending, where d does not rise
// from q[0] to q[split - 1] and does not fall from q[split] on (the distances
// from a centre that lies between q[split - 1] and q[split]), read as two runs
// that each ascend: the lower one walking down from q[split - 1], the upper
// one walking up from q[split]. The distances are numbers that compare as
// they sort (no NaN, no -0), so equal distances are the same bits and the
// values picked below are the ones that sorting all the distances puts there.
template <class List, class Distance>
class DistanceRuns {
 public:
  DistanceRuns(List q, std::size_t split, Distance d) : q_(q), split_(split), d_(d) {}

  // The k-th smallest distance (from 0; k < q.size()), entry k of the
  // distances sorted. The two runs are merged by bisection (a short span of it
  // counted instead), so the cost grows with log n rather than with k.
  double at(std::size_t k) const { return kth_taken(k, taken_below(k)); }

  // The k-th and the (k + 1)-th smallest (k + 1 < q.size()), from one
  // bisection: the next after the k + 1 smallest is the smaller of the next
  // distance of each run.
  std::pair<double, double> at_and_next(std::size_t k) const {
    const std::size_t t = taken_below(k);
    const bool lower_left = t < split_;
    const bool upper_left = k + 1 - t < q_.size() - split_;
    double next = 0.0;
    if (lower_left && upper_left) {
      const double a = below(t);
      const double b = above(k + 1 - t);
      next = b < a ? b : a;
    } else {
      next = lower_left ? below(t) : above(k + 1 - t);
    }
    return {kth_taken(k, t), next};
  }

 private:
  // below(j): the j-th smallest of the lower run, above(j) of the upper one.
  double below(std::size_t j) const { return d_(q_[split_ - 1 - j]); }
  double above(std::size_t j) const { return d_(q_[split_ + j]); }

  // The k-th smallest, t of the k + 1 smallest coming from the lower run: the
  // larger of the last one taken from each.
  double kth_taken(std::size_t k, std::size_t t) const {
    if (t == 0) return above(k);
    if (t == k + 1) return below(k);
    const double a = below(t - 1);
    const double b = above(k - t);
    return a < b ? b : a;
  }

  // How many of the k + 1 smallest come from the lower run: the t for which
  // below(t) < above(k - t) stops holding, which it does once and for good
  // as t rises (below rises with t, above(k - t) falls).
  std::size_t taken_below(std::size_t k) const {
    const std::size_t lower_size = split_;
    const std::size_t upper_size = q_.size() - split_;
    std::size_t lo = k + 1 > upper_size ? k + 1 - upper_size : 0;
    std::size_t hi = k + 1 < lower_size ? k + 1 : lower_size;
    if (hi - lo <= kCountedSpan) {
      // A short span is counted: the tests do not wait on one another and no
      // branch hangs on their outcome, where a bisection's each do.
      std::size_t holding = 0;
      for (std::size_t t = lo; t < hi; ++t) holding += static_cast<std::size_t>(below(t) < above(k - t));
      return lo + holding;
    }
    while (lo < hi) {
      const std::size_t t = lo + (hi - lo) / 2;
      if (below(t) < above(k - t)) lo = t + 1;
      else hi = t;
    }
    return lo;
  }

  static constexpr std::size_t kCountedSpan = 16;

  List q_;
  std::size_t split_;
  Distance d_;
};

// The k-th smallest (from 0) of the distances of q, as DistanceRuns reads
// them.
template <class Distance>
double kth_distance(std::span<const double> q, std::size_t split, std::size_t k, Distance d) {
  return DistanceRuns<std::span<const double>, Distance>(q, split, d).at(k);
}

}  // namespace zk
