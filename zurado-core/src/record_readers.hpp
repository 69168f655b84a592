#pragma once

#include <vector>

#include "json_reader.hpp"
#include "json_value.hpp"
#include "records.hpp"
#include "result.hpp"

namespace zk {

// The market records read from a command's tree of values, each in its object
// form (members by name, in name order) or its array form (members in
// declaration order, trailing defaulted members optional). Reading settles
// form only; validity is judged afterwards. Failures carry no position.
template <class T>
using ReadResult = Result<T, json::Error>;

ReadResult<Candle> read_candle(const json::Value& v);
ReadResult<DerivativesTick> read_derivatives_tick(const json::Value& v);
ReadResult<Level> read_level(const json::Value& v);
ReadResult<OrderBook> read_order_book(const json::Value& v);
ReadResult<TradePrint> read_trade(const json::Value& v);
ReadResult<CrossSection> read_cross_section(const json::Value& v);
ReadResult<CrossSectionMember> read_cross_section_member(const json::Value& v);

// An array whose elements `read` reads in order; the first failing element
// ends the list with its failure.
template <class T>
ReadResult<std::vector<T>> read_list(const json::Value& v, ReadResult<T> (*read)(const json::Value&));

ReadResult<std::vector<Candle>> read_candles(const json::Value& v);
ReadResult<std::vector<TradePrint>> read_trades(const json::Value& v);

// A candle list read straight from the text at the reader, without a tree,
// by the same member rules. It serves the lists that read: false, with the
// reader anywhere inside the list, whenever the text there is malformed or
// the list does not read, and the tree readers then tell why.
bool read_candles_text(json::Reader& reader, std::vector<Candle>& out);

}  // namespace zk
