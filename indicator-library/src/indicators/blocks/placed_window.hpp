#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "blocks/sorted_window.hpp"
#include "blocks/windows.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The last N numbers (N at least 2), split by the IEEE total order into
// groups at a few ranks fixed in advance: the s_1 smallest, the next s_2 - s_1,
// and so on up to the largest N - s_m. Each group is a heap of its values that
// gives its largest (all but the last group) and a heap that gives its
// smallest (all but the first), so the entries at s - 1 and s of the sorted
// list, for each split s, are two heap tops.
//
// A push replaces the leaving value by the entering one in the leaving one's
// group when the entering one belongs there too; otherwise the entering value
// goes into its own group in place of that group's top toward the leaving
// one's, which goes on to the next group the same way, down to the leaving
// one's group. A value put in place of another moves a level or two on
// average (most of a heap's nodes lie near its bottom), and a top passed on to
// the next group is sifted through the whole depth of its heap: a push costs
// a few dozen moves at most lengths, where keeping the whole list sorted moves
// about a quarter of it.
//
// The groups are built when the window first fills, by sorting it once; until
// then the values are only gathered. Values are compared by their total
// order keys, so NaNs take their places as in SortedWindow and equal keys are
// the same bits: which of several equal values sits at a split never shows.
class RankGroups {
 public:
  // `splits` strictly ascending, each in [1, N - 1], at most 255 of them;
  // allocates all storage.
  RankGroups(std::size_t period, std::vector<std::size_t> splits);

  void push(double x);
  bool full() const { return held_ == period_; }
  std::size_t period() const { return period_; }

  // The entry k of the sorted list of a full window, for k = s - 1 or s of
  // one of the splits.
  double at(std::size_t k) const;
  // The sorted list as far as the splits show it, read as q[k] (k beside a
  // split) and q.size().
  class Entries {
   public:
    double operator[](std::size_t k) const { return groups_->at(k); }
    std::size_t size() const { return groups_->period(); }

   private:
    friend class RankGroups;
    explicit Entries(const RankGroups* groups) : groups_(groups) {}
    const RankGroups* groups_;
  };
  Entries entries() const { return Entries(this); }

 private:
  struct Node {
    std::int64_t key;
    std::uint32_t slot;
  };
  // A heap over the nodes of one group, the largest key on top (kLargest) or
  // the smallest; `at` holds, for each window slot in the group, where its
  // node stands. One key past the end never comes first, so a sift picks
  // between two children without asking whether the second exists.
  template <bool kLargest>
  class Heap {
   public:
    explicit Heap(std::size_t size);
    Node top() const { return Node{keys_[0], slots_[0]}; }
    // Whether key a comes before key b on this heap's top.
    static bool before(std::int64_t a, std::int64_t b) { return kLargest ? a > b : a < b; }
    // Puts `node` at `i` and sifts it up or down to its place.
    void place(std::size_t i, Node node, std::uint32_t* at);
    // The same, for a node known to belong at or above `i` (sift_up) or at
    // or below it.
    void sift_up(std::size_t i, Node node, std::uint32_t* at);
    void sift_down(std::size_t i, Node node, std::uint32_t* at);
    // Fills the heap from its nodes in ascending order: that order, or read
    // from its end for kLargest, is a heap as it stands.
    void fill(const Node* ascending, std::uint32_t* at);

   private:
    // The nodes' keys and window slots apart, so that a sift reads only keys.
    std::vector<std::int64_t> keys_;
    std::vector<std::uint32_t> slots_;
    std::size_t size_;
  };
  struct Group {
    std::optional<Heap<true>> largest;    // all but the last group
    std::optional<Heap<false>> smallest;  // all but the first
  };

  void build();
  // Where group g starts among the ranks, and where the next one does.
  std::size_t first_rank(std::size_t g) const { return g == 0 ? 0 : splits_[g - 1]; }
  std::size_t end_rank(std::size_t g) const { return g == splits_.size() ? period_ : splits_[g]; }
  // Takes `in` into group g and gives back the node that leaves it, its
  // largest (`up`) or smallest: `in` itself when none comes past it.
  Node pass(std::size_t g, Node in, bool up);
  // The pass itself, through `side`, the heap whose top leaves, and `other`,
  // the heap of the group's other end if it has one.
  template <class Side, class Other>
  Node pass(std::size_t g, Node in, Side& side, std::uint32_t* side_at, std::optional<Other>& other,
            std::uint32_t* other_at);

  std::size_t period_;
  std::size_t held_ = 0;
  // The slot of the oldest value once full, which the entering one takes: a
  // window's values are kept only in its heaps, by the slots they came in.
  std::size_t next_ = 0;
  std::vector<std::size_t> splits_;
  std::vector<Group> groups_;
  // By window slot: where its node stands in its group's two heaps, and
  // which group that is.
  std::vector<std::uint32_t> at_largest_;
  std::vector<std::uint32_t> at_smallest_;
  std::vector<std::uint8_t> group_of_;
  // The values as they come until the window fills, then sorted once to
  // build the groups (and let go).
  std::vector<Node> scratch_;
};

// The last N numbers, read at a few entries of the list that sorting them
// gives, at places fixed when the window is made: the order-statistic kinds
// that read the same quantiles at every step. A short window keeps the whole
// list (SortedWindow). A longer one read beside one split keeps only the
// groups between its places (RankGroups), which a push changes in a few
// dozen moves where the whole list moves a quarter of its entries; so does
// one of a thousand values or more read beside two splits.
class PlacedSortedWindow {
 public:
  // Checks N (zero, then the MAX_PERIOD bound) and allocates all storage.
  // `places` are the entries of the sorted list that will be read; one at N
  // or past it (the entry after the last, which a quantile read at the end
  // names) is never read and is left out.
  static Result<PlacedSortedWindow, IndicatorError> create(std::size_t period, std::vector<std::size_t> places);
  // The same, read at the given window quantiles of its N values: each at
  // its first entry and the next.
  static Result<PlacedSortedWindow, IndicatorError> for_quantiles(std::size_t period,
                                                                 std::initializer_list<QuantilePlace> quantiles) {
    std::vector<std::size_t> places;
    for (const QuantilePlace& q : quantiles) {
      places.push_back(q.index());
      places.push_back(q.index() + 1);
    }
    return create(period, std::move(places));
  }

  void push(double x) {
    if (groups_) groups_->push(x);
    else list_->push(x);
  }
  bool full() const { return groups_ ? groups_->full() : list_->full(); }
  std::size_t period() const { return groups_ ? groups_->period() : list_->period(); }

  // f(q) for the sorted list q of a full window, read as q[k] (k one of the
  // places given) and q.size(): the short window's entries or the long one's
  // groups, so that f reads either without asking which at every entry.
  template <class F>
  auto read(F&& f) const {
    if (groups_) return f(groups_->entries());
    return f(list_->entries());
  }

 private:
  explicit PlacedSortedWindow(SortedWindow list) : list_(std::move(list)) {}
  explicit PlacedSortedWindow(RankGroups groups) : groups_(std::move(groups)) {}

  std::optional<SortedWindow> list_;
  std::optional<RankGroups> groups_;
};

}  // namespace zk
