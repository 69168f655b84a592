/*
 * Checks the rules that tie indicator kinds to input feeds and the trade validator. For each entry
 * of `kind_table()`, `feed_needed_by_kind` must give the feed word that `word_for` derives from
 * the entry's input column. `missing_feed_for` must then refuse a feature list using that kind
 * exactly when the feed is absent. A fixed list pins down which kinds read the reference feed,
 * unknown kind names need no feed, and `validate_trades` reports the first faulty entry in input
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "factory.hpp"
#include "feeds.hpp"

namespace zk {
namespace {

// Maps each input column to the feed word expected in messages. None and Candle need no feed, and
// Tick uses a single combined word for both halves. The return after the switch covers values
// outside the listed enumerators.
std::optional<std::string_view> word_for(KindInput input) {
  switch (input) {
    case KindInput::None:
    case KindInput::Candle: return std::nullopt;
    case KindInput::Reference: return "reference";
    case KindInput::Trade: return "trades";
    case KindInput::OrderBook: return "books";
    case KindInput::Tick: return "trades and books";
    case KindInput::Derivatives: return "derivs";
    case KindInput::CrossSection: return "sections";
  }
  return std::nullopt;
}

// Builds a presence with every feed present but the one named. A word matching none of the five
// leaves all present, so the Tick case below passes "trades" and "books" separately rather than
// its combined word.
FeedPresence all_but(std::string_view word) {
  FeedPresence p{true, true, true, true, true};
  if (word == "reference") p.reference = false;
  if (word == "derivs") p.derivs = false;
  if (word == "books") p.books = false;
  if (word == "trades") p.trades = false;
  if (word == "sections") p.sections = false;
  return p;
}

// Every kind of the table: the word it needs follows its input column, and a
// spec made of it is refused exactly when that input is absent.
TEST(FeedRules, EveryKindNeedsTheFeedOfItsInput) {
  for (const KindEntry& kind : kind_table()) {
    const auto word = word_for(kind.input);
    EXPECT_EQ(feed_needed_by_kind(kind.name), word) << kind.name;
    const std::vector<Feature> features{PriceFeature{PriceField::Close},
                                        IndicatorFeature{std::string(kind.name), {}, std::nullopt}};
    EXPECT_FALSE(missing_feed_for(features, FeedPresence{true, true, true, true, true})) << kind.name;
    // `FeedPresence{}` has to lack every feed for the assertions below to hold, since each kind
    // with a word is expected to be refused by it.
    const auto missing = missing_feed_for(features, FeedPresence{});
    if (!word) {
      EXPECT_FALSE(missing) << kind.name;
      continue;
    }
    ASSERT_TRUE(missing) << kind.name;
    EXPECT_EQ(missing->text(), std::string(kind.name) + " needs the " + std::string(*word) +
                                   " feed, which this build does not supply");
    if (kind.input == KindInput::Tick) {
      // Either half missing is reported with the whole word.
      EXPECT_TRUE(missing_feed_for(features, all_but("trades")));
      EXPECT_TRUE(missing_feed_for(features, all_but("books")));
    } else {
      EXPECT_TRUE(missing_feed_for(features, all_but(*word)));
    }
  }
}

// The reference value is needed by exactly the pair kinds, named one by one;
// the kind table's input column must mark those and no others.
TEST(FeedRules, TheReferenceIsNeededByThePairKindsOnly) {
  static constexpr std::string_view kPairKinds[] = {
      "Alpha", "Beta", "BetaNeutralSpread", "Cointegration", "DistanceSsd", "GrangerCausality",
      "HasbrouckInformationShare", "InformationRatio", "KalmanHedgeRatio", "KendallTau",
      "LeadLagCrossCorrelation", "OuHalfLife", "PairSpreadZScore", "PairwiseBeta", "PearsonCorrelation",
      "RelativeStrengthAB", "RollingCorrelation", "RollingCovariance", "SpearmanCorrelation",
      "SpreadAr1Coefficient", "SpreadBollingerBands", "SpreadHurst", "TreynorRatio", "VarianceRatio"};
  for (const KindEntry& kind : kind_table()) {
    // Membership is by exact name, so the check also fails if the table's input column marks a
    // kind outside this list as Reference.
    const bool pair = std::ranges::find(kPairKinds, kind.name) != std::end(kPairKinds);
    EXPECT_EQ(kind.input == KindInput::Reference, pair) << kind.name;
    if (pair) {
      EXPECT_EQ(feed_needed_by_kind(kind.name), "reference") << kind.name;
    }
  }
}

TEST(FeedRules, NamesTheClassifierDoesNotKnowNeedNothing) {
  // Matching is case-sensitive: "beta" is unknown although "Beta" is a pair kind, and the empty
  // name needs nothing too.
  for (std::string_view name : {"beta", "Foo", "", "Macd", "Bollinger"}) {
    EXPECT_FALSE(feed_needed_by_kind(name)) << name;
  }
  const std::vector<Feature> features{IndicatorFeature{"beta", {20}, std::nullopt}};
  EXPECT_FALSE(missing_feed_for(features, FeedPresence{}));
}

TEST(FeedRules, TradesAreCheckedInOrderOfInput) {
  // A size of -0.0 compares equal to zero and so counts as non-negative; both trades pass.
  std::vector<TradePrint> trades{{1.0, -0.0, TradeSide::Buy, 0}, {0.5, 1.0, TradeSide::Sell, 0}};
  EXPECT_FALSE(validate_trades("S", trades));
  trades.push_back({0.0, -1.0, TradeSide::Buy, 0});
  trades.push_back({1.0, -1.0, TradeSide::Buy, 0});
  // The third trade has both a zero price and a negative size, yet the price message is reported,
  // so price is checked before size. Erasing that trade brings the next one, with a negative size,
  // to the front.
  auto e = validate_trades("S", trades);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->text(),
            "data: S: malformed feed entry: invalid input data: invalid trade: trade price must be finite and positive");
  trades.erase(trades.begin() + 2);
  EXPECT_EQ(validate_trades("S", trades)->text(),
            "data: S: malformed feed entry: invalid input data: invalid trade: trade size must be finite and "
            "non-negative");
}

}  // namespace
}  // namespace zk
