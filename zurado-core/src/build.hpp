#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine_error.hpp"
#include "feeds.hpp"
#include "json_value.hpp"
#include "records.hpp"
#include "result.hpp"
#include "state.hpp"

namespace zk {

class WorkerPool;

// One symbol's whole history for "build": the candles, and the side-input
// lists, each meant to hold one entry per candle. A list that is given counts
// as present even when empty.
struct SymbolSeries {
  std::vector<Candle> candles;
  std::optional<std::vector<Candle>> reference;  // only the closes are used
  std::optional<std::vector<DerivativesTick>> derivs;
  std::optional<std::vector<OrderBook>> books;
  std::optional<std::vector<std::vector<TradePrint>>> trades;  // one list per step
  std::optional<std::vector<CrossSection>> sections;
};

// A history as "data" held it, under its symbol (a view into the request).
struct SymbolData {
  std::string_view symbol;
  SymbolSeries series;
};

// A history that passed its checks: the reference series as its closes.
struct CheckedHistory {
  std::string_view symbol;
  SymbolSeries series;  // `reference` dropped
  std::optional<std::vector<double>> reference;
};

// "data": an object from symbol to a plain candle list or a series (object
// or array form), read in the symbols' byte order. A symbol whose value is
// neither fails with the one untagged message, whatever the cause.
Result<std::vector<SymbolData>, ZuradoError> read_build_data(const json::Value& data);
// One symbol's value: a plain candle list, else a series; nothing when it is
// neither.
std::optional<SymbolSeries> read_symbol_input(const json::Value& v);
// The failure of a symbol whose value is neither.
ZuradoError untagged_input();

// The checks of one history: lengths, then entries, then the inputs the
// features need.
Result<CheckedHistory, ZuradoError> check_history(SymbolData&& data, const FeedRules& rules);
// The checks of every history in symbol order. The first failure is the
// answer.
Result<std::vector<CheckedHistory>, ZuradoError> check_histories(std::vector<SymbolData>&& data,
                                                                 const FeedRules& rules);

// Replays one history from a fresh state into `state`.
void replay(SymbolState& state, const CheckedHistory& history);

// Replays every history on the pool, each from a fresh state; the states
// come back in the histories' order. A state that cannot be made fails the
// whole replay with the first such failure recorded; an exception on a worker
// is rethrown here after every worker has stopped.
Result<std::vector<SymbolState>, ZuradoError> replay_all(WorkerPool& pool, const std::vector<Feature>& features,
                                                         const std::vector<CheckedHistory>& histories,
                                                         SymbolState::Builder build = &build_indicator);
// The same over `count` histories that `history` hands over one at a time,
// on the worker that replays it, and that `done` is told of once replayed:
// a history need not be held before its replay nor after it.
using HistoryAt = std::function<const CheckedHistory&(std::size_t)>;
using HistoryDone = std::function<void(std::size_t)>;
Result<std::vector<SymbolState>, ZuradoError> replay_each(WorkerPool& pool, const std::vector<Feature>& features,
                                                          std::size_t count, const HistoryAt& history,
                                                          const HistoryDone& done,
                                                          SymbolState::Builder build = &build_indicator);

// A "build" command text whose "data" object is read by the workers, with
// the answers of reading the whole text first and checking the symbols one
// by one: the first failure of the text's syntax, then the first symbol in
// byte order whose value is no history, then the first whose checks fail.
class TextBuild {
 public:
  // Reads the request, of "data" only where each member's value ends. Answers
  // nothing when the text is no "build" with an object as "data" (unless its
  // syntax fails before that is known): it is then read the usual way.
  static std::optional<TextBuild> scan(std::string_view text);

  TextBuild(TextBuild&&) noexcept;
  TextBuild& operator=(TextBuild&&) noexcept;
  ~TextBuild();

  // Reads and checks every history on the pool: the histories in symbol
  // order, or the command's failure. Nothing when only the reading of the
  // whole text can tell the answer. The histories look at the text and at
  // this object for their symbols.
  // To bound the memory held, the records of some histories that passed
  // their checks may be let go: those come back with their symbol only, and
  // `read_again` reads them anew.
  std::optional<Result<std::vector<CheckedHistory>, ZuradoError>> read(WorkerPool& pool, const FeedRules& rules);
  bool let_go(std::size_t i) const;
  CheckedHistory read_again(std::size_t i, const FeedRules& rules) const;

  struct Request;  // the request as far as it is read

 private:
  explicit TextBuild(std::unique_ptr<Request> request);
  std::unique_ptr<Request> request_;
};

}  // namespace zk
