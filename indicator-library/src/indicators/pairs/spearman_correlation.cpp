#include <cmath>
#include <vector>

#include "kind_builders.hpp"
#include "pairs/pair_input.hpp"

namespace zk {
namespace {

// Spearman's rank correlation of the close and the reference over the window:
// the correlation of their ranks, equal values sharing the mean of the places
// they span (1-based).
//
// A rank is ((t + 1) + e) / 2 with t the number of values below and e the
// number below or equal (itself included): a half-integer that a value
// entering below moves up by 1 and an equal one by 1/2, and that a value
// leaving moves back down by as much. So the ranks are kept beside the
// window and moved as pairs enter and leave, which costs two passes of N
// instead of two sorts; every rank is exact, so they are the very numbers a
// sort and a walk over its runs would give.
class SpearmanCorrelation {
 public:
  static Result<SpearmanCorrelation, IndicatorError> create(std::size_t period) {
    if (period < 2) return IndicatorError::invalid_period("spearman correlation needs period >= 2");
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    return SpearmanCorrelation(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto p = finite_pair(ctx);
    if (!p) return std::nullopt;
    enter(*p);
    if (held_ < period_) return std::nullopt;

    // Population moments of the two rank lists, each sum in window order.
    double sc = 0.0;
    double sr = 0.0;
    double scc = 0.0;
    double srr = 0.0;
    double scr = 0.0;
    for (std::size_t k = 0; k < held_; ++k) {
      const Entry& e = at(k);
      sc = sc + e.close_rank;
      sr = sr + e.reference_rank;
      scc = scc + e.close_rank * e.close_rank;
      srr = srr + e.reference_rank * e.reference_rank;
      scr = scr + e.close_rank * e.reference_rank;
    }
    const double n = static_cast<double>(period_);
    const double mc = sc / n;
    const double mr = sr / n;
    double vc = scc / n - mc * mc;
    double vr = srr / n - mr * mr;
    if (!(vc >= 0.0)) vc = 0.0;
    if (!(vr >= 0.0)) vr = 0.0;
    const double product = vr * vc;
    if (product == 0.0) return 0.0;
    double rho = (scr / n - mr * mc) / std::sqrt(product);
    if (rho < -1.0) rho = -1.0;
    if (rho > 1.0) rho = 1.0;
    return rho;
  }
  std::size_t warmup_period() const { return period_; }

 private:
  struct Entry {
    double close;
    double reference;
    double close_rank;
    double reference_rank;
  };

  explicit SpearmanCorrelation(std::size_t period) : period_(period) { entries_.reserve(period); }

  // The k-th entry from the oldest.
  const Entry& at(std::size_t k) const {
    std::size_t j = head_ + k;
    if (j >= held_) j -= held_;
    return entries_[j];
  }

  // How far a rank moves when a value enters (or, negated, leaves) beside
  // `held`: 1 when it is below, 1/2 when equal, else 0. Without branches: on a
  // random series each test would go either way.
  static double shift(double value, double held) {
    return static_cast<double>(value < held) + 0.5 * static_cast<double>(value == held);
  }

  void enter(const PricePair& p) {
    std::size_t slot = held_;
    if (held_ == period_) {
      slot = head_;
      const Entry leaving = entries_[slot];
      for (std::size_t j = 0; j < held_; ++j) {
        if (j == slot) continue;
        entries_[j].close_rank = entries_[j].close_rank - shift(leaving.close, entries_[j].close);
        entries_[j].reference_rank = entries_[j].reference_rank - shift(leaving.reference, entries_[j].reference);
      }
    }
    double close_below = 0.0;
    double close_equal = 0.0;
    double reference_below = 0.0;
    double reference_equal = 0.0;
    for (std::size_t j = 0; j < held_; ++j) {
      if (j == slot) continue;
      Entry& e = entries_[j];
      close_below = close_below + static_cast<double>(e.close < p.close);
      close_equal = close_equal + static_cast<double>(e.close == p.close);
      reference_below = reference_below + static_cast<double>(e.reference < p.reference);
      reference_equal = reference_equal + static_cast<double>(e.reference == p.reference);
      e.close_rank = e.close_rank + shift(p.close, e.close);
      e.reference_rank = e.reference_rank + shift(p.reference, e.reference);
    }
    const Entry entering{p.close, p.reference, rank(close_below, close_equal), rank(reference_below, reference_equal)};
    if (held_ < period_) {
      entries_.push_back(entering);
      ++held_;
    } else {
      entries_[slot] = entering;
      if (++head_ == period_) head_ = 0;
    }
  }

  // The rank of a value with `below` values under it and `equal` others
  // beside it: the mean of the places t + 1 … e it shares with them.
  static double rank(double below, double equal) { return ((below + 1.0) + (below + equal + 1.0)) * 0.5; }

  std::vector<Entry> entries_;  // a ring of the window's pairs with their ranks
  std::size_t period_;
  std::size_t held_ = 0;
  std::size_t head_ = 0;  // the oldest entry once full
};

}  // namespace

FactoryResult build_SpearmanCorrelation(const Params& p) { return build_with<Usize>(p, &SpearmanCorrelation::create); }

}  // namespace zk
