#include "blocks/sorted_window.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "blocks/windows.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zk {
namespace {

// The cursor of a search moved on to `next` when probe < key, by a
// conditional move: each step's outcome is anyone's guess, and GCC makes some
// forms of the plain choice a branch.
inline const double* step_if_below(const double* at, const double* next, std::int64_t probe, std::int64_t key) {
#if defined(__GNUC__) && defined(__x86_64__)
  asm("cmpq %[key], %[probe]\n\tcmovl %[next], %[at]"
      : [at] "+r"(at)
      : [probe] "r"(probe), [key] "r"(key), [next] "r"(next)
      : "cc");
  return at;
#else
  return probe < key ? next : at;
#endif
}

// For each of the values, the first index of `sorted` whose entry does not
// come before it. Two searches run side by side, so neither waits on the
// other's steps. kBits compares the entries' bits as they lie (order_key),
// for values searched for whose sign bits are clear: each step then waits
// only on its load and compare.
template <std::size_t N, bool kBits>
std::array<std::size_t, N> lower_bounds(std::span<const double> sorted, std::array<double, N> values) {
  std::array<std::int64_t, N> keys{};
  std::array<const double*, N> at{};
  for (std::size_t i = 0; i < N; ++i) {
    keys[i] = order_key<kBits>(values[i]);
    at[i] = sorted.data();
  }
  std::size_t n = sorted.size();
  while (n > 1) {
    const std::size_t half = n / 2;
    for (std::size_t i = 0; i < N; ++i) {
      at[i] = step_if_below(at[i], at[i] + half, order_key<kBits>(at[i][half - 1]), keys[i]);
    }
    n -= half;
  }
  std::array<std::size_t, N> places{};
  for (std::size_t i = 0; i < N; ++i) {
    places[i] = static_cast<std::size_t>(at[i] - sorted.data());
    if (n == 1) places[i] += static_cast<std::size_t>(order_key<kBits>(*at[i]) < keys[i]);
  }
  return places;
}

// The values that come before x in the IEEE total order, counted by their
// keys.
std::size_t count_before_by_keys(std::span<const double> values, double x) {
  const std::int64_t key = total_order_key(x);
  std::size_t count = 0;
  for (const double v : values) count += static_cast<std::size_t>(total_order_key(v) < key);
  return count;
}

}  // namespace

Result<SortedWindow, IndicatorError> SortedWindow::create(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  return SortedWindow(period);
}

std::size_t SortedWindow::place_of_out_of_line(double x) const {
  if (!ranked()) return places_in_list<1>({x})[0];
  return count_before_by_keys(window_.stored(), x);
}

void SortedWindow::push_listed_at(double x, std::size_t place) {
  // The value that leaves (none while the window fills) is taken from the
  // first of its equals (equal entries are the same bits).
  const std::size_t from = window_.full() ? places_in_list<1>({window_.oldest()})[0] : 0;
  push_moving(x, place, from);
}

void SortedWindow::push_searching(double x) {
  // Both places are searched side by side.
  const double y = window_.full() ? window_.oldest() : x;
  const auto [to, from] = places_in_list<2>({x, y});
  push_moving(x, to, from);
}

void SortedWindow::write_list() const {
  const auto held = window_.stored();
  double* q = sorted_.data() + start_;
  for (std::size_t r = 0; r < held.size(); ++r) q[r] = held[order_[r]];
  unlisted_ = false;
}

void SortedWindow::push_counting(double x) { push_ranked(x, place_of(x)); }

template <std::size_t N>
std::array<std::size_t, N> SortedWindow::places_in_list(std::array<double, N> values) const {
  // A value whose sign bit is clear has bits that, as a signed integer, are
  // its key, and at or above zero: against them, every entry's bits order as
  // its key does (one with the sign bit set is negative either way). Values
  // with the sign bit set, rarer among prices, are searched by their keys.
  bool bits = true;
  for (const double v : values) bits = bits && !std::signbit(v);
  return bits ? lower_bounds<N, true>(sorted(), values) : lower_bounds<N, false>(sorted(), values);
}

void SortedWindow::push_moving(double x, std::size_t to, std::size_t from) {
  const std::size_t n = window_.size();
  if (!window_.full()) {
    double* q = sorted_.data() + start_;
    window_.push(x);
    std::memmove(q + to + 1, q + to, (n - to) * sizeof(double));
    q[to] = x;
    newest_ = to;
    return;
  }
  window_.push(x);
  // Where x stands once the leaving value is gone. The list can change in
  // three ways: the entries between the two places move one step; or those
  // before the leaving value move up and those from x's place on move up
  // after them (the list starts one later); or those after the leaving
  // value move down and those before x's place move down after them (the
  // list starts one earlier). The one that moves the fewest entries is
  // taken: a window that drifts has its newest and its oldest values at
  // opposite ends, where moving the entries between them moves nearly all.
  const std::size_t slot = to <= from ? to : to - 1;
  const std::size_t between = slot <= from ? from - slot : slot - from;
  const std::size_t up = from + (n - 1 - slot);
  const std::size_t down = (n - 1 - from) + slot;
  if (slack_ == 0 || (between <= up && between <= down)) {
    double* q = sorted_.data() + start_;
    if (to <= from) {
      std::memmove(q + to + 1, q + to, (from - to) * sizeof(double));
    } else {
      std::memmove(q + from, q + from + 1, (to - 1 - from) * sizeof(double));
    }
    q[slot] = x;
  } else if (up <= down) {
    if (start_ + n + 1 > sorted_.size()) recentre(n);
    double* q = sorted_.data() + start_;
    std::memmove(q + 1, q, from * sizeof(double));
    ++q;
    ++start_;
    std::memmove(q + slot + 1, q + slot, (n - 1 - slot) * sizeof(double));
    q[slot] = x;
  } else {
    if (start_ == 0) recentre(n);
    double* q = sorted_.data() + start_;
    std::memmove(q + from, q + from + 1, (n - 1 - from) * sizeof(double));
    --q;
    --start_;
    std::memmove(q, q + 1, slot * sizeof(double));
    q[slot] = x;
  }
  newest_ = slot;
}

void SortedWindow::recentre(std::size_t n) {
  std::memmove(sorted_.data() + slack_, sorted_.data() + start_, n * sizeof(double));
  start_ = slack_;
}

double LaggedSortedWindow::at_out_of_line(std::size_t k) const {
  const auto q = others_.entries();
  return std::signbit(newest_) ? clamped<false>(q, k) : clamped<true>(q, k);
}

std::size_t LaggedSortedWindow::at_or_below_newest_by_place() const {
  // The entries before the newest's place are below it; its equals as
  // doubles follow (rarely any: one test).
  if (standing_ != Standing::kPlace) {
    standing_at_ = others_.place_of(newest_);
    standing_ = Standing::kPlace;
  }
  const auto q = others_.entries();
  std::size_t end = standing_at_;
  while (end < q.size() && q[end] == newest_) ++end;
  return end + 1;
}

std::pair<double, double> LaggedSortedWindow::at_and_next_out_of_line(std::size_t k) const {
  const auto q = others_.entries();
  return std::signbit(newest_) ? pair_clamped<false>(q, k) : pair_clamped<true>(q, k);
}

std::span<const double> SortedWindow::catch_up() {
  if (behind_) {
    if (ranked()) {
      // The order found afresh gives the list.
      rank_afresh();
      write_list();
    } else {
      std::size_t held = 0;
      double* q = sorted_.data() + start_;
      window_.for_each([&](double v) { q[held++] = v; });
      sort_ascending({q, held});
    }
    behind_ = false;
  }
  return sorted();
}

void SortedWindow::rank_afresh() {
  // Each slot's place: the values before it in the total order, and its
  // equals in earlier slots (equal values are the same bits, so any order
  // among them lists the same values).
  const auto values = window_.stored();
  nans_ = 0;
  for (std::size_t j = 0; j < values.size(); ++j) {
    const std::int64_t key = total_order_key(values[j]);
    std::size_t place = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const std::int64_t other = total_order_key(values[i]);
      place += static_cast<std::size_t>(other < key || (other == key && i < j));
    }
    order_[place] = static_cast<std::uint8_t>(j);
    by_slot_[j] = values[j];
    nans_ += static_cast<std::size_t>(std::isnan(values[j]));
  }
}

}  // namespace zk
