#pragma once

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

// The checks of every history in symbol order: lengths, then entries, then
// the inputs the features need. The first failure is the answer.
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

}  // namespace zk
