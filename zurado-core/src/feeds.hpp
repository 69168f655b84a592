#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine_error.hpp"
#include "json_value.hpp"
#include "records.hpp"
#include "result.hpp"
#include "spec.hpp"

namespace zk {

class SymbolState;

// The side inputs of one "feed" step as read from "feeds".
struct StepFeeds {
  std::optional<double> reference;
  std::optional<DerivativesTick> deriv;
  std::optional<OrderBook> orderbook;
  std::vector<TradePrint> trades;  // empty when not given
  std::optional<CrossSection> cross_section;
};

// Reads "feeds" (absent or null: no side inputs); a failure is Parse.
Result<StepFeeds, ZuradoError> read_step_feeds(const json::Value* feeds);
// The validation of "feed" in the order tick, book, trades, cross-section;
// the first bad entry fails with Data.
std::optional<ZuradoError> validate_step_feeds(std::string_view symbol, const StepFeeds& feeds);
// The trade check that "feed" and "build" share: price finite and positive,
// then size finite and not negative; Data with the word "feed".
std::optional<ZuradoError> validate_trades(std::string_view symbol, std::span<const TradePrint> trades);

// Which side inputs a step or a history has.
struct FeedPresence {
  bool reference = false;
  bool derivs = false;
  bool books = false;
  bool trades = false;
  bool sections = false;
};

// The feed word an indicator kind needs ("reference", "derivs", "books",
// "trades", "trades and books", "sections"), or none, asked with the name as
// written.
std::optional<std::string_view> feed_needed_by_kind(std::string_view kind);

// The input rule of a spec, worked out once per spec: the indicator features
// that need a side input, in spec order, so that a step only compares flags.
class FeedRules {
 public:
  static FeedRules of(const std::vector<Feature>& features);
  // The MissingFeed of the first feature whose input is absent, or nothing.
  std::optional<ZuradoError> missing(const FeedPresence& present) const;

 private:
  struct Need {
    std::string kind;
    std::string_view word;
  };
  std::vector<Need> needs_;
};

std::optional<ZuradoError> missing_feed_for(const std::vector<Feature>& features, const FeedPresence& present);

}  // namespace zk
