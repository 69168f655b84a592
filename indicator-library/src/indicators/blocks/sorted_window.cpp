#include "blocks/sorted_window.hpp"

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

// The first index of `sorted` whose value does not come before x, and the
// same for y: the two searches run side by side, so neither waits on the
// other's steps.
std::pair<std::size_t, std::size_t> lower_bounds(std::span<const double> sorted, double x, double y) {
  const std::int64_t key_x = total_order_key(x);
  const std::int64_t key_y = total_order_key(y);
  const double* at_x = sorted.data();
  const double* at_y = sorted.data();
  std::size_t n = sorted.size();
  while (n > 1) {
    const std::size_t half = n / 2;
    at_x = total_order_key(at_x[half - 1]) < key_x ? at_x + half : at_x;
    at_y = total_order_key(at_y[half - 1]) < key_y ? at_y + half : at_y;
    n -= half;
  }
  auto x_index = static_cast<std::size_t>(at_x - sorted.data());
  auto y_index = static_cast<std::size_t>(at_y - sorted.data());
  if (n == 1) {
    x_index += static_cast<std::size_t>(total_order_key(*at_x) < key_x);
    y_index += static_cast<std::size_t>(total_order_key(*at_y) < key_y);
  }
  return {x_index, y_index};
}

// The values that come before x in the IEEE total order, counted over
// values in any order: as doubles compare, when neither x nor any value is
// NaN and x is not zero (the only cases where the two orders part); otherwise
// by their total order keys.
std::size_t count_before(std::span<const double> values, double x, bool numbers) {
  const double* v = values.data();
  const std::size_t n = values.size();
  std::size_t count = 0;
  if (!numbers || x == 0.0) {
    const std::int64_t key = total_order_key(x);
    for (std::size_t i = 0; i < n; ++i) count += static_cast<std::size_t>(total_order_key(v[i]) < key);
    return count;
  }
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128d at = _mm_set1_pd(x);
  __m128i lanes = _mm_setzero_si128();
  __m128i more = _mm_setzero_si128();
  // A lane that compares true is all ones, -1 as an integer.
  for (; i + 4 <= n; i += 4) {
    lanes = _mm_sub_epi64(lanes, _mm_castpd_si128(_mm_cmplt_pd(_mm_loadu_pd(v + i), at)));
    more = _mm_sub_epi64(more, _mm_castpd_si128(_mm_cmplt_pd(_mm_loadu_pd(v + i + 2), at)));
  }
  if (i + 2 <= n) {
    lanes = _mm_sub_epi64(lanes, _mm_castpd_si128(_mm_cmplt_pd(_mm_loadu_pd(v + i), at)));
    i += 2;
  }
  lanes = _mm_add_epi64(lanes, more);
  lanes = _mm_add_epi64(lanes, _mm_unpackhi_epi64(lanes, lanes));
  count = static_cast<std::size_t>(_mm_cvtsi128_si64(lanes));
#endif
  for (; i < n; ++i) count += static_cast<std::size_t>(v[i] < x);
  return count;
}

}  // namespace

Result<SortedWindow, IndicatorError> SortedWindow::create(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  return SortedWindow(period);
}

std::size_t SortedWindow::place_of(double x) const {
  if (ranked()) return count_before(window_.stored(), x, nans_ == 0 && !std::isnan(x));
  return lower_bounds(sorted(), x, x).first;
}

void SortedWindow::push_at(double x, std::size_t place) {
  if (ranked()) {
    push_ranked(x, place);
    return;
  }
  // The value that leaves (none while the window fills) is taken from the
  // first of its equals (equal entries are the same bits).
  const std::size_t from = window_.full() ? lower_bounds(sorted(), window_.oldest(), window_.oldest()).first : 0;
  push_moving(x, place, from);
}

void SortedWindow::push_searching(double x) {
  // Both places are searched side by side.
  const double y = window_.full() ? window_.oldest() : x;
  const auto [to, from] = lower_bounds(sorted(), x, y);
  push_moving(x, to, from);
}

void SortedWindow::push_ranked(double x, std::size_t place) {
  const auto values = window_.stored();
  const std::size_t slot = window_.next_slot();
  // The place among the values that stay: the leaving one, if it came
  // before x, no longer counts. Its own place (none while the window fills,
  // where no place lies above kRankedSize) closes up.
  std::size_t to = place;
  int leaving = static_cast<int>(kRankedSize);
  if (window_.full()) {
    const double y = values[slot];
    to -= static_cast<std::size_t>(total_order_key(y) < total_order_key(x));
    leaving = places_[slot];
    nans_ -= static_cast<std::size_t>(std::isnan(y));
  }
  nans_ += static_cast<std::size_t>(std::isnan(x));
#if defined(__SSE2__)
  // Places fit a signed byte (below kRankedSize); a true compare is -1.
  const __m128i above_leaving = _mm_set1_epi8(static_cast<char>(leaving));
  const __m128i before_to = _mm_set1_epi8(static_cast<char>(static_cast<int>(to) - 1));
  for (std::size_t b = 0; b < kRankedSize; b += 16) {
    auto* at = reinterpret_cast<__m128i*>(places_.data() + b);
    __m128i p = _mm_load_si128(at);
    p = _mm_add_epi8(p, _mm_cmpgt_epi8(p, above_leaving));
    p = _mm_sub_epi8(p, _mm_cmpgt_epi8(p, before_to));
    _mm_store_si128(at, p);
  }
#else
  for (std::uint8_t& p : places_) {
    p = static_cast<std::uint8_t>(p - (p > leaving));
    p = static_cast<std::uint8_t>(p + (p >= to));
  }
#endif
  places_[slot] = static_cast<std::uint8_t>(to);
  window_.push(x);
  write_places();
  newest_ = to;
}

void SortedWindow::write_places() {
  const auto held = window_.stored();
  double* q = sorted_.data() + start_;
  std::size_t j = 0;
  for (; j + 4 <= held.size(); j += 4) {
    q[places_[j]] = held[j];
    q[places_[j + 1]] = held[j + 1];
    q[places_[j + 2]] = held[j + 2];
    q[places_[j + 3]] = held[j + 3];
  }
  for (; j < held.size(); ++j) q[places_[j]] = held[j];
}

void SortedWindow::push_counting(double x) { push_ranked(x, place_of(x)); }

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

std::size_t LaggedSortedWindow::at_or_below_newest() const {
  // The entries before the newest's place are below it; its equals as
  // doubles follow (rarely any: one test).
  const auto q = others_.sorted();
  if (!placed_) {
    place_ = others_.place_of(newest_);
    placed_ = true;
  }
  std::size_t end = place_;
  while (end < q.size() && q[end] == newest_) ++end;
  return end + 1;
}

EqualRun equal_run(std::span<const double> q, std::size_t at) {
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

std::span<const double> SortedWindow::catch_up() {
  if (behind_) {
    if (ranked()) {
      // The places found afresh give the list as a push writes it.
      rank_afresh();
      write_places();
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
    places_[j] = static_cast<std::uint8_t>(place);
    nans_ += static_cast<std::size_t>(std::isnan(values[j]));
  }
}

}  // namespace zk
