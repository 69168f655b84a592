/*
 * Turns a "build" request's "data" object into one fresh replayed state per symbol and installs
 * them in the engine. Each symbol's value is read as a plain candle list, or else as a series in
 * object or array form through the kSeriesMembers readers. check_history then checks feed lengths,
 * then entries, then the feeds the features need, and keeps only the closes of the reference
 * candles. command_build runs reading, checking and replay in that order and returns at the first
 * failure, so engine.states changes only when every symbol gets through.
 */
#include "build.hpp"

#include <array>
#include <mutex>
#include <string>

#include "engine.hpp"
#include "json_shape.hpp"
#include "pool.hpp"
#include "record_readers.hpp"
#include "text.hpp"
#include "validation.hpp"

namespace zk {
namespace {

using json::Value;

// Any symbol value that is neither a candle list nor a series gets this one message; the
// underlying reason is not kept.
constexpr std::string_view kUntagged = "data did not match any variant of untagged enum SymbolInput";
// Every bad entry of a history is reported with this word.
constexpr std::string_view kEntryWord = "feed";

// A side-input list: absent or null gives none.
template <class T>
bool read_side_list(const Value* v, std::optional<std::vector<T>>& out, ReadResult<T> (*read)(const Value&)) {
  // An absent member and an explicit null both leave the list unset, which later counts as that
  // feed not given.
  if (v == nullptr || v->is_null()) return true;
  auto list = read_list(*v, read);
  if (!list) return false;
  out = std::move(list).value();
  return true;
}

using SlotReader = bool (*)(const Value*, SymbolSeries&);

// The members of a series in declaration order, which is its array form.
constexpr std::array<std::pair<std::string_view, SlotReader>, 6> kSeriesMembers{{
    {"candles",
     [](const Value* v, SymbolSeries& s) {
       // Candles are the only required member: missing by name, or past the end of the array form,
       // the series fails.
       if (v == nullptr) return false;
       auto candles = read_candles(*v);
       if (!candles) return false;
       s.candles = std::move(candles).value();
       return true;
     }},
    {"reference", [](const Value* v, SymbolSeries& s) { return read_side_list(v, s.reference, &read_candle); }},
    {"derivs", [](const Value* v, SymbolSeries& s) { return read_side_list(v, s.derivs, &read_derivatives_tick); }},
    {"books", [](const Value* v, SymbolSeries& s) { return read_side_list(v, s.books, &read_order_book); }},
    {"trades", [](const Value* v, SymbolSeries& s) { return read_side_list(v, s.trades, &read_trades); }},
    {"sections", [](const Value* v, SymbolSeries& s) { return read_side_list(v, s.sections, &read_cross_section); }},
}};

std::optional<SymbolSeries> read_series(const Value& v) {
  SymbolSeries series;
  // Object form looks up the six names only, so members under other names are never read.
  if (v.kind() == Value::Kind::Object) {
    for (const auto& [name, read] : kSeriesMembers) {
      if (!read(v.find(name), series)) return std::nullopt;
    }
    return series;
  }
  if (v.kind() != Value::Kind::Array) return std::nullopt;
  const auto& items = v.as_array();
  // Array form takes one to six items by position, and those past the end reach their reader as
  // nullptr; so [candles, reference] gives no derivs, books, trades or sections, and an empty
  // array fails.
  if (items.empty() || items.size() > kSeriesMembers.size()) return std::nullopt;
  for (std::size_t i = 0; i < kSeriesMembers.size(); ++i) {
    if (!kSeriesMembers[i].second(i < items.size() ? &items[i] : nullptr, series)) return std::nullopt;
  }
  return series;
}

std::string count_text(std::size_t n) { return std::to_string(n); }

// The first side-input list whose length differs from the candles'.
std::optional<ZuradoError> length_mismatch(std::string_view symbol, const SymbolSeries& s) {
  // Only given lists are compared, in the order reference, derivs, books, trades, sections; with 3
  // candles and 2 derivs the text is "S: derivs feed length 2 does not match 3 candles".
  const std::size_t n = s.candles.size();
  auto check = [&](std::string_view word, const auto& list) -> std::optional<ZuradoError> {
    if (!list || list->size() == n) return std::nullopt;
    return ZuradoError::data(fill("{}: {} feed length {} does not match {} candles",
                                  {symbol, word, count_text(list->size()), count_text(n)}));
  };
  if (auto e = check("reference", s.reference)) return e;
  if (auto e = check("derivs", s.derivs)) return e;
  if (auto e = check("books", s.books)) return e;
  if (auto e = check("trades", s.trades)) return e;
  return check("sections", s.sections);
}

// The first entry that fails its validation, list by list.
std::optional<ZuradoError> bad_entry(std::string_view symbol, const SymbolSeries& s) {
  // Each validator returns an optional error, whose text is wrapped with the symbol and
  // kEntryWord.
  auto each = [&](const auto& list, auto validate) -> std::optional<ZuradoError> {
    if (!list) return std::nullopt;
    for (const auto& entry : *list) {
      if (auto e = validate(entry)) return ZuradoError::malformed_entry(symbol, kEntryWord, e->text());
    }
    return std::nullopt;
  };
  if (auto e = each(s.derivs, &validate_derivatives)) return e;
  if (auto e = each(s.books, &validate_order_book)) return e;
  if (auto e = each(s.sections, &validate_cross_section)) return e;
  // Each trade step is validated with the symbol, and its error is returned as it is instead of
  // being wrapped like the other lists.
  if (s.trades) {
    for (const auto& step : *s.trades) {
      if (auto e = validate_trades(symbol, step)) return e;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<SymbolSeries> read_symbol_input(const Value& v) {
  // A plain candle list first, then a series.
  if (v.kind() == Value::Kind::Array) {
    // A candle array that fails as candles falls through to read_series, which retries it in array
    // form.
    if (auto candles = read_candles(v)) return SymbolSeries{std::move(candles).value(), {}, {}, {}, {}, {}};
  }
  return read_series(v);
}

ZuradoError untagged_input() { return ZuradoError::parse(json::Error{std::string(kUntagged)}); }

Result<std::vector<SymbolData>, ZuradoError> read_build_data(const Value& data) {
  if (data.kind() != Value::Kind::Object) return ZuradoError::parse(json::invalid_type(data, "a map"));
  std::vector<SymbolData> out;
  out.reserve(data.as_object().size());
  for (const json::Member& m : data.as_object()) {
    auto series = read_symbol_input(m.value);
    // Members are read in the object's order, and the first symbol that reads as nothing stops the
    // whole read.
    if (!series) return untagged_input();
    out.push_back(SymbolData{m.name, std::move(*series)});
  }
  return out;
}

Result<CheckedHistory, ZuradoError> check_history(SymbolData&& data, const FeedRules& rules) {
  SymbolSeries& s = data.series;
  // Lengths come first, so the closes below and the indexing during replay stay within the
  // candles.
  if (auto e = length_mismatch(data.symbol, s)) return std::move(*e);
  std::optional<std::vector<double>> reference;
  if (s.reference) {
    reference.emplace();
    reference->reserve(s.reference->size());
    for (const Candle& c : *s.reference) reference->push_back(c.close);
  }
  if (auto e = bad_entry(data.symbol, s)) return std::move(*e);
  const FeedPresence present{s.reference.has_value(), s.derivs.has_value(), s.books.has_value(),
                             s.trades.has_value(), s.sections.has_value()};
  if (auto e = rules.missing(present)) return std::move(*e);
  // Presence was taken before this, so dropping the candles still counts the reference as given;
  // the series keeps only the closes held beside it.
  s.reference.reset();
  return CheckedHistory{data.symbol, std::move(s), std::move(reference)};
}

Result<std::vector<CheckedHistory>, ZuradoError> check_histories(std::vector<SymbolData>&& data,
                                                                 const FeedRules& rules) {
  std::vector<CheckedHistory> checked;
  checked.reserve(data.size());
  for (SymbolData& d : data) {
    auto history = check_history(std::move(d), rules);
    // The first failing history ends the checks, and the histories after it stay unchecked.
    if (!history) return std::move(history).error();
    checked.push_back(std::move(history).value());
  }
  return checked;
}

void replay(SymbolState& state, const CheckedHistory& history) {
  const SymbolSeries& s = history.series;
  for (std::size_t i = 0; i < s.candles.size(); ++i) {
    // Each bar gets its candle and the i-th entry of each given feed; a feed that is not given
    // comes as nullopt, nullptr or an empty span.
    const BarContext ctx{s.candles[i],
                         history.reference ? std::optional<double>((*history.reference)[i]) : std::nullopt,
                         s.derivs ? &(*s.derivs)[i] : nullptr,
                         s.trades ? std::span<const TradePrint>((*s.trades)[i]) : std::span<const TradePrint>(),
                         s.books ? &(*s.books)[i] : nullptr,
                         s.sections ? &(*s.sections)[i] : nullptr};
    state.update(ctx);
  }
}

Result<std::vector<SymbolState>, ZuradoError> replay_each(WorkerPool& pool, const std::vector<Feature>& features,
                                                          std::size_t count, const HistoryAt& history,
                                                          const HistoryDone& done, SymbolState::Builder build) {
  // Each task writes only its own slot, so the states vector needs no lock.
  std::vector<SymbolState> states(count);
  std::mutex failure_mutex;
  std::optional<ZuradoError> failure;
  auto task = [&](std::size_t i) {
    auto state = SymbolState::create(features, build);
    if (!state) {
      std::lock_guard lock(failure_mutex);
      // Several tasks can fail at once; only the first one to take the lock is kept.
      if (!failure) failure = std::move(state).error();
      return false;
    }
    replay(*state, history(i));
    states[i] = std::move(state).value();
    // done is told of a history only after its state has been replayed and stored.
    done(i);
    return true;
  };
  pool.run(count, task);
  // One failure discards every state, including those that replayed fine.
  if (failure) return std::move(*failure);
  return states;
}

Result<std::vector<SymbolState>, ZuradoError> replay_all(WorkerPool& pool, const std::vector<Feature>& features,
                                                         const std::vector<CheckedHistory>& histories,
                                                         SymbolState::Builder build) {
  return replay_each(
      pool, features, histories.size(), [&](std::size_t i) -> const CheckedHistory& { return histories[i]; },
      [](std::size_t) {}, build);
}

CommandResult command_build(Engine& engine, const json::Value& request) {
  const Value* data = request.find("data");
  if (data == nullptr) return ZuradoError::missing("data");
  auto read = read_build_data(*data);
  if (!read) return std::move(read).error();
  auto checked = check_histories(std::move(read).value(), engine.feed_rules);
  if (!checked) return std::move(checked).error();
  auto states = replay_all(WorkerPool::instance(), engine.spec.features, *checked);
  if (!states) return std::move(states).error();
  // The new map is complete before it replaces the old one.
  StateMap fresh;
  for (std::size_t i = 0; i < checked->size(); ++i) {
    // The symbol is copied into its own string because CheckedHistory holds only a view into the
    // request.
    fresh.emplace_hint(fresh.end(), std::string((*checked)[i].symbol), std::move((*states)[i]));
  }
  // After the swap the old states sit in fresh and are destroyed when it leaves scope.
  engine.states.swap(fresh);
  return Response::fixed(kOkResponse);
}

}  // namespace zk
