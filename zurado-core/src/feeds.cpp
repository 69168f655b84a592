/*
 * Reads the optional side inputs of a feed request, checks them, and applies bars to the
 * per-symbol state that the engine holds. read_step_feeds turns "feeds" into a StepFeeds, and
 * validate_step_feeds checks it section by section. FeedRules, built from a spec's indicator
 * features, says which side inputs a step must carry. command_feed and command_feed_batch both go
 * through feed_step, which checks those rules before it creates or updates any state.
 */
#include "feeds.hpp"

#include <algorithm>
#include <cmath>

#include "engine.hpp"
#include "factory.hpp"
#include "json_shape.hpp"
#include "record_readers.hpp"
#include "validation.hpp"

namespace zk {
namespace {

using json::Value;

constexpr std::string_view kReference = "reference";
constexpr std::string_view kDerivs = "derivs";
constexpr std::string_view kBooks = "books";
constexpr std::string_view kTrades = "trades";
constexpr std::string_view kTradesAndBooks = "trades and books";
constexpr std::string_view kSections = "sections";
// The entry word of a bad trade, in "feed" and "build" alike.
constexpr std::string_view kTradeEntry = "feed";

// One member of "feeds": absent or null gives none.
std::optional<json::Error> read_side_input(std::string_view name, const Value& v, StepFeeds& out) {
  // A null member reads as no input and leaves its slot as it was.
  if (v.is_null()) return std::nullopt;
  // Moves a successful read into its slot, or passes the reader's error up unchanged.
  auto take = [](auto r, auto& slot) -> std::optional<json::Error> {
    if (!r) return std::move(r).error();
    slot = std::move(r).value();
    return std::nullopt;
  };
  if (name == "reference") {
    if (!v.is_number()) return json::invalid_type(v, "f64");
    out.reference = v.number();
    return std::nullopt;
  }
  if (name == "deriv") return take(read_derivatives_tick(v), out.deriv);
  if (name == "orderbook") return take(read_order_book(v), out.orderbook);
  if (name == "trades") return take(read_trades(v), out.trades);
  // Every name other than the four above lands here, so callers pass only names from kFeedMembers,
  // as read_feeds does.
  return take(read_cross_section(v), out.cross_section);
}

// The members of "feeds" in declaration order, which is its array form.
constexpr std::array<std::string_view, 5> kFeedMembers{"reference", "deriv", "orderbook", "trades",
                                                       "cross_section"};

Result<StepFeeds, json::Error> read_feeds(const Value& v) {
  StepFeeds feeds;
  if (v.kind() == Value::Kind::Object) {
    for (const json::Member& m : v.as_object()) {
      // Unknown member names are skipped rather than rejected. If a name appears twice, the later
      // member's read overwrites the earlier one.
      if (std::ranges::find(kFeedMembers, m.name) == kFeedMembers.end()) continue;
      if (auto e = read_side_input(m.name, m.value, feeds)) return std::move(*e);
    }
    return feeds;
  }
  if (v.kind() == Value::Kind::Array) {
    const auto& items = v.as_array();
    // The array form is positional, element i filling kFeedMembers[i]. A shorter array leaves the
    // rest absent; for example, [1.5, null] gives a reference of 1.5 and nothing else.
    for (std::size_t i = 0; i < kFeedMembers.size() && i < items.size(); ++i) {
      if (auto e = read_side_input(kFeedMembers[i], items[i], feeds)) return std::move(*e);
    }
    // The length is checked only after the first five elements are read, so a bad element among
    // them is reported ahead of an overlong array. Six valid elements fail with invalid_length(6,
    // ...).
    if (items.size() > kFeedMembers.size()) return json::invalid_length(items.size(), "fewer elements in array");
    return feeds;
  }
  // Numbers, strings and booleans land here. Null does not arrive from read_step_feeds, which
  // handles it first.
  return json::invalid_type(v, "struct StepFeeds");
}

// Symbols that have no state get one on their first step; then the step is
// applied. Nothing changes when the feed rule or the state's creation fails.
std::optional<ZuradoError> feed_step(Engine& engine, StateMap::iterator& it, std::string_view symbol,
                                     const BarContext& ctx, const FeedPresence& present) {
  // The rules are checked before a state exists, so an unmet rule never leaves an empty state
  // behind for a new symbol.
  if (auto missing = engine.feed_rules.missing(present)) return missing;
  if (it == engine.states.end()) {
    auto state = SymbolState::create(engine.spec.features);
    if (!state) return std::move(state).error();
    // The caller's iterator is updated, so later steps of a batch reuse this state instead of
    // looking it up again.
    it = engine.states.emplace(std::string(symbol), std::move(state).value()).first;
  }
  it->second.update(ctx);
  return std::nullopt;
}

}  // namespace

Result<StepFeeds, ZuradoError> read_step_feeds(const json::Value* feeds) {
  if (feeds == nullptr || feeds->is_null()) return StepFeeds{};
  auto read = read_feeds(*feeds);
  if (!read) return ZuradoError::parse(read.error());
  return std::move(read).value();
}

std::optional<ZuradoError> validate_trades(std::string_view symbol, std::span<const TradePrint> trades) {
  for (const TradePrint& trade : trades) {
    std::string_view reason;
    // The price is checked before the size, so a trade that is bad in both reports its price. The
    // first bad trade ends the scan.
    if (!finite_positive(trade.price)) {
      reason = "trade price must be finite and positive";
    } else if (!finite_non_negative(trade.size)) {
      reason = "trade size must be finite and non-negative";
    } else {
      continue;
    }
    // The entry word is always "feed", whichever command calls this.
    return ZuradoError::malformed_entry(symbol, kTradeEntry,
                                        FactoryError::invalid_input(IndicatorError::invalid_trade(reason)).text());
  }
  return std::nullopt;
}

std::optional<ZuradoError> validate_step_feeds(std::string_view symbol, const StepFeeds& feeds) {
  // Turns a validator's FactoryError into a Data error tagged with the section's word.
  auto bad = [&](std::string_view word, const std::optional<FactoryError>& e) -> std::optional<ZuradoError> {
    if (!e) return std::nullopt;
    return ZuradoError::malformed_entry(symbol, word, e->text());
  };
  if (feeds.deriv) {
    if (auto e = bad(kDerivs, validate_derivatives(*feeds.deriv))) return e;
  }
  if (feeds.orderbook) {
    if (auto e = bad(kBooks, validate_order_book(*feeds.orderbook))) return e;
  }
  // Trades are always checked; an empty list passes.
  if (auto e = validate_trades(symbol, feeds.trades)) return e;
  if (feeds.cross_section) {
    if (auto e = bad(kSections, validate_cross_section(*feeds.cross_section))) return e;
  }
  return std::nullopt;
}

std::optional<std::string_view> feed_needed_by_kind(std::string_view kind) {
  const std::optional<InputKind> input = indicator_input_kind(kind);
  if (!input) return std::nullopt;
  switch (*input) {
    case InputKind::Candle:
      // A candle indicator needs a side input only when it reads a reference value.
      if (indicator_needs_reference(kind)) return kReference;
      return std::nullopt;
    case InputKind::Trade: return kTrades;
    case InputKind::OrderBook: return kBooks;
    case InputKind::Tick: return kTradesAndBooks;
    case InputKind::Derivatives: return kDerivs;
    case InputKind::CrossSection: return kSections;
  }
  return std::nullopt;
}

FeedRules FeedRules::of(const std::vector<Feature>& features) {
  FeedRules rules;
  for (const Feature& feature : features) {
    const auto* indicator = std::get_if<IndicatorFeature>(&feature);
    // Features that are not indicators never need a side input.
    if (indicator == nullptr) continue;
    if (auto word = feed_needed_by_kind(indicator->name)) rules.needs_.push_back({indicator->name, *word});
  }
  return rules;
}

std::optional<ZuradoError> FeedRules::missing(const FeedPresence& present) const {
  for (const Need& need : needs_) {
    bool met = false;
    // The words are compared by value, and anything not matched above checks sections. For
    // example, a "trades and books" need with trades present but no book fails with
    // MissingFeed(kind, "trades and books").
    if (need.word == kReference) met = present.reference;
    else if (need.word == kDerivs) met = present.derivs;
    else if (need.word == kBooks) met = present.books;
    else if (need.word == kTrades) met = present.trades;
    else if (need.word == kTradesAndBooks) met = present.trades && present.books;
    else met = present.sections;
    // The first unmet need, in spec order, is the one reported.
    if (!met) return ZuradoError::missing_feed(need.kind, need.word);
  }
  return std::nullopt;
}

std::optional<ZuradoError> missing_feed_for(const std::vector<Feature>& features, const FeedPresence& present) {
  // Builds the rules anew on each call.
  return FeedRules::of(features).missing(present);
}

CommandResult command_feed(Engine& engine, const json::Value& request) {
  auto symbol = request_symbol(request);
  if (!symbol) return std::move(symbol).error();
  const Value* candle_value = request.find("candle");
  if (candle_value == nullptr) return ZuradoError::missing("candle");
  auto candle = read_candle(*candle_value);
  if (!candle) return ZuradoError::parse(candle.error());
  auto feeds = read_step_feeds(request.find("feeds"));
  if (!feeds) return std::move(feeds).error();
  // Validation finishes before the engine is touched, so a malformed step changes no state.
  if (auto e = validate_step_feeds(*symbol, *feeds)) return std::move(*e);

  // Trades count as present only when the list is non-empty, so an empty trades array is the same
  // as none.
  const FeedPresence present{feeds->reference.has_value(), feeds->deriv.has_value(), feeds->orderbook.has_value(),
                             !feeds->trades.empty(), feeds->cross_section.has_value()};
  // The context points into feeds, which lives only until this function returns.
  const BarContext ctx{*candle,
                       feeds->reference,
                       feeds->deriv ? &*feeds->deriv : nullptr,
                       feeds->trades,
                       feeds->orderbook ? &*feeds->orderbook : nullptr,
                       feeds->cross_section ? &*feeds->cross_section : nullptr};
  // For an unseen symbol this is states.end(), and feed_step creates the state.
  auto it = engine.states.find(*symbol);
  if (auto e = feed_step(engine, it, *symbol, ctx, present)) return std::move(*e);
  return Response::fixed(kOkResponse);
}

CommandResult command_feed_batch(Engine& engine, const json::Value& request) {
  auto symbol = request_symbol(request);
  if (!symbol) return std::move(symbol).error();
  const Value* candles_value = request.find("candles");
  if (candles_value == nullptr) return ZuradoError::missing("candles");
  auto candles = read_candles(*candles_value);
  if (!candles) return ZuradoError::parse(candles.error());
  auto it = engine.states.find(*symbol);
  // Each candle gets no side inputs and the same empty presence. A rule that fails therefore fails
  // on the first candle, before any is applied. An empty candle list succeeds without creating a
  // state.
  for (const Candle& candle : *candles) {
    if (auto e = feed_step(engine, it, *symbol, BarContext{candle}, FeedPresence{})) return std::move(*e);
  }
  return Response::fixed(kOkResponse);
}

}  // namespace zk
