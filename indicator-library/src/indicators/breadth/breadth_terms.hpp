#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "averages/sma.hpp"
#include "bar_context.hpp"
#include "blocks/addend_if.hpp"
#include "params.hpp"
#include "records.hpp"

namespace zk {

// What one cross-section says about the breadth of the market, tallied in one
// pass over the members in their input order. A member advances when its
// change is above zero and declines when it is below; a change of zero, of
// either sign, is neither. The volume sums start from -0 and add in member
// order. Counts read as doubles wherever a formula takes them.
struct BreadthTerms {
  std::size_t advancers = 0;
  std::size_t decliners = 0;
  std::size_t new_highs = 0;
  std::size_t new_lows = 0;
  std::size_t flagged_above_ma = 0;
  std::size_t flagged_bullish = 0;
  std::size_t members = 0;
  double up_volume = -0.0;
  double down_volume = -0.0;
  double total_volume = -0.0;

  // Members advance and decline in no order a branch could predict: each
  // member's volume goes to its side's sum through a masked addend.
  static BreadthTerms of(const CrossSection& section) {
    BreadthTerms t;
    for (const CrossSectionMember& m : section.members) {
      const bool up = m.change > 0.0;
      const bool down = m.change < 0.0;
      t.advancers += up;
      t.decliners += down;
      t.up_volume = t.up_volume + addend_if(up, m.volume);
      t.down_volume = t.down_volume + addend_if(down, m.volume);
      t.total_volume = t.total_volume + m.volume;
      if (m.new_high) ++t.new_highs;
      if (m.new_low) ++t.new_lows;
      if (m.above_ma) ++t.flagged_above_ma;
      if (m.bullish) ++t.flagged_bullish;
    }
    t.members = section.members.size();
    return t;
  }

  double adv() const { return static_cast<double>(advancers); }
  double dec() const { return static_cast<double>(decliners); }
  double highs() const { return static_cast<double>(new_highs); }
  double lows() const { return static_cast<double>(new_lows); }
  // adv - dec, subtracted as doubles.
  double net_advances() const { return adv() - dec(); }
  // dec, or 1 when no member declined.
  double decliners_or_one() const { return decliners == 0 ? 1.0 : dec(); }
  // adv + dec, or 1 when no member moved.
  double movers_or_one() const { return advancers + decliners == 0 ? 1.0 : adv() + dec(); }
  // (count x 100) / n: a count of members as a percentage of all of them.
  double percent_of_members(std::size_t count) const {
    return (static_cast<double>(count) * 100.0) / static_cast<double>(members);
  }
};

// The frame of a breadth kind that is one formula of the step's cross-section
// and keeps nothing between steps. A step without a cross-section gives
// nothing; the candle is never looked at.
template <auto Formula>
class SectionFormula {
 public:
  std::optional<double> update(const BarContext& ctx) const {
    if (ctx.cross_section == nullptr) return std::nullopt;
    return Formula(BreadthTerms::of(*ctx.cross_section));
  }
  std::size_t warmup_period() const { return 1; }
};

// The frame of a breadth line: the running total of one formula of each
// cross-section, total = term + total, from 0 over the whole series.
template <auto Term>
class SectionTotal {
 public:
  std::optional<double> update(const BarContext& ctx) {
    if (ctx.cross_section == nullptr) return std::nullopt;
    total_ = Term(BreadthTerms::of(*ctx.cross_section)) + total_;
    return total_;
  }
  std::size_t warmup_period() const { return 1; }

 private:
  double total_ = 0.0;
};

// The frame of a smoothed breadth ratio: the simple average of one formula of
// the last N cross-sections, nothing until N are held.
template <auto Ratio>
class SmoothedSection {
 public:
  static Result<SmoothedSection, IndicatorError> create(std::size_t period) {
    auto sma = Sma::create(period);
    if (!sma) return sma.error();
    return SmoothedSection(std::move(*sma));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (ctx.cross_section == nullptr) return std::nullopt;
    return sma_.push(Ratio(BreadthTerms::of(*ctx.cross_section)));
  }
  std::size_t warmup_period() const { return sma_.period(); }

 private:
  explicit SmoothedSection(Sma sma) : sma_(std::move(sma)) {}

  Sma sma_;
};

// The recipes of the three frames: the formula kinds and the lines read
// nothing (surplus parameters are ignored); a smoothed ratio reads its period.
template <auto Formula>
FactoryResult build_section_formula(const Params& p) {
  return p.finish(Result<SectionFormula<Formula>, IndicatorError>(SectionFormula<Formula>{}));
}

template <auto Term>
FactoryResult build_section_total(const Params& p) {
  return p.finish(Result<SectionTotal<Term>, IndicatorError>(SectionTotal<Term>{}));
}

template <auto Ratio>
FactoryResult build_smoothed_section(const Params& p) {
  return build_with<Usize>(p, &SmoothedSection<Ratio>::create);
}

}  // namespace zk
