#include "blocks/placed_window.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace zk {
namespace {

// Whether a window of `period` read beside these splits keeps groups rather
// than its whole list. A short window's list (kRankedSize values or fewer)
// costs less than any heap. Past it, a window read beside one split pushes
// for fewer moves in two heaps than the list takes. With two splits, a push
// whose entering and leaving values lie in different groups (most pushes,
// where prices wander) sifts a top down through a whole heap for each split
// between them, and the middle group keeps two heaps: the list costs less up
// to about a thousand values. With three, the list always costs less.
constexpr std::size_t kPairedGroupsFrom = 1000;

bool keeps_groups(std::size_t period, const std::vector<std::size_t>& splits) {
  if (period <= SortedWindow::kRankedSize) return false;
  if (splits.size() == 1) return true;
  return splits.size() == 2 && period >= kPairedGroupsFrom;
}

}  // namespace

template <bool kLargest>
RankGroups::Heap<kLargest>::Heap(std::size_t size)
    : keys_(size + 1, kLargest ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max()),
      slots_(size + 1, 0),
      size_(size) {}

template <bool kLargest>
void RankGroups::Heap<kLargest>::place(std::size_t i, Node node, std::uint32_t* at) {
  if (i > 0 && before(node.key, keys_[(i - 1) / 2])) sift_up(i, node, at);
  else sift_down(i, node, at);
}

template <bool kLargest>
void RankGroups::Heap<kLargest>::sift_up(std::size_t i, Node node, std::uint32_t* at) {
  std::int64_t* keys = keys_.data();
  std::uint32_t* slots = slots_.data();
  while (i > 0) {
    const std::size_t parent = (i - 1) / 2;
    if (!before(node.key, keys[parent])) break;
    keys[i] = keys[parent];
    slots[i] = slots[parent];
    at[slots[i]] = static_cast<std::uint32_t>(i);
    i = parent;
  }
  keys[i] = node.key;
  slots[i] = node.slot;
  at[node.slot] = static_cast<std::uint32_t>(i);
}

template <bool kLargest>
void RankGroups::Heap<kLargest>::sift_down(std::size_t i, Node node, std::uint32_t* at) {
  std::int64_t* keys = keys_.data();
  std::uint32_t* slots = slots_.data();
  for (;;) {
    std::size_t child = 2 * i + 1;
    if (child >= size_) break;
    // The key past the end never comes first, so it is never picked.
    child += static_cast<std::size_t>(before(keys[child + 1], keys[child]));
    if (!before(keys[child], node.key)) break;
    keys[i] = keys[child];
    slots[i] = slots[child];
    at[slots[i]] = static_cast<std::uint32_t>(i);
    i = child;
  }
  keys[i] = node.key;
  slots[i] = node.slot;
  at[node.slot] = static_cast<std::uint32_t>(i);
}

template <bool kLargest>
void RankGroups::Heap<kLargest>::fill(const Node* ascending, std::uint32_t* at) {
  for (std::size_t i = 0; i < size_; ++i) {
    const Node& node = ascending[kLargest ? size_ - 1 - i : i];
    keys_[i] = node.key;
    slots_[i] = node.slot;
    at[node.slot] = static_cast<std::uint32_t>(i);
  }
}

RankGroups::RankGroups(std::size_t period, std::vector<std::size_t> splits)
    : period_(period),
      splits_(std::move(splits)),
      at_largest_(period, 0),
      at_smallest_(period, 0),
      group_of_(period, 0),
      scratch_(period, Node{0, 0}) {
  groups_.reserve(splits_.size() + 1);
  for (std::size_t g = 0; g <= splits_.size(); ++g) {
    const std::size_t size = end_rank(g) - first_rank(g);
    Group group;
    if (g < splits_.size()) group.largest.emplace(size);
    if (g > 0) group.smallest.emplace(size);
    groups_.push_back(std::move(group));
  }
}

void RankGroups::build() {
  std::sort(scratch_.begin(), scratch_.end(), [](const Node& a, const Node& b) { return a.key < b.key; });
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    const Node* ascending = scratch_.data() + first_rank(g);
    if (groups_[g].largest) groups_[g].largest->fill(ascending, at_largest_.data());
    if (groups_[g].smallest) groups_[g].smallest->fill(ascending, at_smallest_.data());
    for (std::size_t r = first_rank(g); r < end_rank(g); ++r) group_of_[scratch_[r].slot] = static_cast<std::uint8_t>(g);
  }
  // A window once full stays full: the values as they came are never needed
  // again.
  std::vector<Node>().swap(scratch_);
}

template <class Side, class Other>
RankGroups::Node RankGroups::pass(std::size_t g, Node in, Side& side, std::uint32_t* side_at,
                                  std::optional<Other>& other, std::uint32_t* other_at) {
  // `in` takes the place of the group's extreme `out` in both heaps. In the
  // other heap `out`'s children can only equal it (nothing in the group lies
  // beyond it), so `in`, which lies short of it, can only rise there.
  const Node out = side.top();
  if (!Side::before(out.key, in.key)) return in;
  const std::uint32_t out_other = other_at[out.slot];
  side.sift_down(0, in, side_at);
  if (other) other->sift_up(out_other, in, other_at);
  group_of_[in.slot] = static_cast<std::uint8_t>(g);
  return out;
}

RankGroups::Node RankGroups::pass(std::size_t g, Node in, bool up) {
  Group& group = groups_[g];
  if (up) return pass(g, in, *group.largest, at_largest_.data(), group.smallest, at_smallest_.data());
  return pass(g, in, *group.smallest, at_smallest_.data(), group.largest, at_largest_.data());
}

void RankGroups::push(double x) {
  if (held_ < period_) {
    scratch_[held_] = Node{total_order_key(x), static_cast<std::uint32_t>(held_)};
    if (++held_ == period_) build();
    return;
  }
  // The entering value takes the leaving one's slot; where the leaving one
  // stands is read before the entering one is placed anywhere.
  const auto slot = static_cast<std::uint32_t>(next_);
  const Node in{total_order_key(x), slot};
  const std::size_t leaving = group_of_[slot];
  const std::uint32_t leaving_largest = at_largest_[slot];
  const std::uint32_t leaving_smallest = at_smallest_[slot];
  // The entering value's group: the first whose next group's smallest does
  // not come before it.
  std::size_t entering = 0;
  while (entering + 1 < groups_.size() && in.key > groups_[entering + 1].smallest->top().key) ++entering;
  Group& group = groups_[leaving];
  Node carry = in;
  // A value passed on from one group to the next lies at or beyond all the
  // next one holds, so in the leaving value's place it can go one way only
  // in each heap, and no test waits on a heap to pick the way; the entering
  // value, in its own group, may go either way.
  if (entering == leaving) {
    if (group.largest) group.largest->place(leaving_largest, carry, at_largest_.data());
    if (group.smallest) group.smallest->place(leaving_smallest, carry, at_smallest_.data());
  } else if (entering < leaving) {
    for (std::size_t g = entering; g < leaving; ++g) carry = pass(g, carry, true);
    if (group.largest) group.largest->sift_down(leaving_largest, carry, at_largest_.data());
    group.smallest->sift_up(leaving_smallest, carry, at_smallest_.data());
  } else {
    for (std::size_t g = entering; g > leaving; --g) carry = pass(g, carry, false);
    group.largest->sift_up(leaving_largest, carry, at_largest_.data());
    if (group.smallest) group.smallest->sift_down(leaving_smallest, carry, at_smallest_.data());
  }
  group_of_[carry.slot] = static_cast<std::uint8_t>(leaving);
  next_ = next_ + 1 == period_ ? 0 : next_ + 1;
}

double RankGroups::at(std::size_t k) const {
  for (std::size_t j = 0; j < splits_.size(); ++j) {
    if (k + 1 == splits_[j]) return from_total_order_key(groups_[j].largest->top().key);
    if (k == splits_[j]) return from_total_order_key(groups_[j + 1].smallest->top().key);
  }
  return std::numeric_limits<double>::quiet_NaN();  // not a place the window was made to read
}

Result<PlacedSortedWindow, IndicatorError> PlacedSortedWindow::create(std::size_t period,
                                                                      std::vector<std::size_t> places) {
  if (auto e = check_period(period)) return *e;
  // Each place k is read beside the split after it (k + 1), or the one at it
  // for the last entry; a split serves the places on either side of it.
  std::sort(places.begin(), places.end());
  std::vector<std::size_t> splits;
  for (const std::size_t k : places) {
    if (k >= period || (!splits.empty() && k <= splits.back())) continue;
    const std::size_t split = std::min(k + 1, period - 1);
    if (split > 0) splits.push_back(split);  // a window of one has none
  }
  if (!keeps_groups(period, splits)) {
    auto list = SortedWindow::create(period);
    if (!list) return list.error();
    return PlacedSortedWindow(std::move(*list));
  }
  return PlacedSortedWindow(RankGroups(period, std::move(splits)));
}

}  // namespace zk
