/*
 * Reads market records (candles, derivatives ticks, book levels and books, trades, cross sections)
 * from a parsed value tree, driven by one member table per record type. Each table lists a
 * record's members with a required flag and a reader lambda. read_record walks either the object
 * form or the array form against that table, and read_list applies a record reader to every
 * element of an array. For candle lists, read_candles_text reads straight from the text instead:
 * it tries each element as a compact numeric row first, then through read_record_text with the
 * same candle table.
 */
#include "record_readers.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "json_shape.hpp"
#include "text.hpp"

namespace zk {
namespace {

using json::Error;
using json::Value;
using Status = std::optional<Error>;

Status read_f64(const Value& v, double& out) {
  if (!v.is_number()) return json::invalid_type(v, "f64");
  out = v.number();
  return std::nullopt;
}

Status read_i64(const Value& v, std::int64_t& out) {
  switch (v.kind()) {
    case Value::Kind::UInt:
      // A UInt above the largest int64, such as 9223372036854775808, cannot be held, so it is
      // refused as an invalid value rather than wrapped to a negative number.
      if (v.as_uint() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return json::invalid_value(json::describe(v), "i64");
      }
      out = static_cast<std::int64_t>(v.as_uint());
      return std::nullopt;
    case Value::Kind::Int: out = v.as_int(); return std::nullopt;
    default: return json::invalid_type(v, "i64");
  }
}

Status read_flag(const Value& v, bool& out) {
  if (v.kind() != Value::Kind::Bool) return json::invalid_type(v, "a boolean");
  out = v.as_bool();
  return std::nullopt;
}

// Adapts read_list to the member-reader shape. On failure the error is moved out and `out` keeps
// what it held; on success the whole new vector replaces it.
template <class T>
Status read_items(const Value& v, std::vector<T>& out, ReadResult<T> (*read)(const Value&)) {
  auto list = read_list(v, read);
  if (!list) return std::move(list).error();
  out = std::move(list).value();
  return std::nullopt;
}

Status read_side(const Value& v, TradeSide& out) {
  static constexpr std::array<std::string_view, 2> kSides{"buy", "sell"};
  auto index = json::read_unit_variant(v, kSides, false);
  if (!index) return std::move(index).error();
  // The index follows the order of kSides, so index 0 means "buy" and any other index means Sell;
  // the array order and this mapping must change together.
  out = *index == 0 ? TradeSide::Buy : TradeSide::Sell;
  return std::nullopt;
}

// One member of a record: its name, whether it may be left out, and how its
// value is read into the record.
template <class R>
struct Field {
  std::string_view name;
  bool required;
  Status (*read)(const Value&, R&);
};

// The readers of both forms, driven by a record's member table, which lists
// the members in declaration order with the required ones first.
template <class R, std::size_t N>
ReadResult<R> read_record(const Value& v, std::string_view name, const std::array<Field<R>, N>& fields) {
  // Value-initialised, so members that are not given keep the record's defaults.
  R record{};
  // Object form. Members are matched by name and unknown names are skipped. A known name given
  // twice is read twice into the same record, so the later value stands.
  if (v.kind() == Value::Kind::Object) {
    std::array<bool, N> seen{};
    for (const json::Member& m : v.as_object()) {
      const auto it = std::ranges::find(fields, m.name, &Field<R>::name);
      if (it == fields.end()) continue;
      // The first member that fails ends the read with its error; members after it are not
      // examined.
      if (auto e = it->read(m.value, record)) return std::move(*e);
      seen[static_cast<std::size_t>(it - fields.begin())] = true;
    }
    // Required members are checked only after every present member has read, so a bad value is
    // reported before a missing member.
    for (std::size_t i = 0; i < N; ++i) {
      if (fields[i].required && !seen[i]) return json::missing_field(fields[i].name);
    }
    return record;
  }
  // Array form: item i is read by fields[i], so the table order is the positional order.
  if (v.kind() == Value::Kind::Array) {
    const auto& items = v.as_array();
    for (std::size_t i = 0; i < N && i < items.size(); ++i) {
      if (auto e = fields[i].read(items[i], record)) return std::move(*e);
    }
    // Only the member just past the end is checked, which relies on the table listing required
    // members first. For a candle (N = 6), 5 items pass because volume is optional, while 4 items
    // fail with length 4, because close is required.
    if (items.size() < N && fields[items.size()].required) {
      return json::invalid_length(items.size(), fill("struct {} with {} elements", {name, std::to_string(N)}));
    }
    // Elements are read before the length is judged, so for a too-long array a bad element's error
    // wins over the length error.
    if (items.size() > N) return json::invalid_length(items.size(), "fewer elements in array");
    return record;
  }
  return json::invalid_type(v, fill("struct {}", {name}));
}

// The elements of an array straight from the text, each handed to `item` at
// its first byte; false where the text holds no array, is malformed, or
// `item` fails.
template <class Item>
bool read_elements(json::Reader& r, Item item) {
  // An empty array skips the loop below. A failure from enter ends the read with false.
  if (r.skip_blanks() != '[' || r.enter()) return false;
  if (r.skip_blanks() != ']') {
    while (true) {
      const auto c = r.skip_blanks();
      // `item` receives the element's first byte and must consume the whole element, so that the
      // next non-blank byte is ',' or ']'.
      if (!c || !item(*c)) return false;
      const auto d = r.skip_blanks();
      // Any byte other than ',' ends the loop; the ']' check below then decides whether the list
      // closed properly.
      if (d != ',') break;
      r.take();
    }
  }
  if (r.skip_blanks() != ']') return false;
  r.take();
  r.leave();
  return true;
}

// One value straight from the text; numbers, the bulk of market data,
// without the general steps.
bool read_value_text(json::Reader& r, unsigned char first, Value& out) {
  // A number is lexed directly, and the fault detail is dropped because callers only need true or
  // false.
  if (first == '-' || (first >= '0' && first <= '9')) {
    json::Reader::NumberFault fault;
    return r.lex_number(out, fault);
  }
  auto value = r.read_value(json::Members::ByName);
  if (!value) return false;
  out = *value;
  return true;
}

// One record straight from the text, by the same table; false as soon as
// anything would fail. Repeated object members overwrite in written order,
// so the last one counts, as in a tree.
template <class R, std::size_t N>
bool read_record_text(json::Reader& r, const std::array<Field<R>, N>& fields, R& record) {
  const auto c = r.skip_blanks();
  if (c == '[') {
    std::size_t count = 0;
    const bool read = read_elements(r, [&](unsigned char first) {
      Value value;
      // count == N refuses an extra element before reading it; for example, a seventh element in a
      // candle row fails at once.
      if (count == N || !read_value_text(r, first, value) || fields[count].read(value, record)) return false;
      ++count;
      return true;
    });
    // The same short-array rule as read_record: a 5-element candle row passes because fields[5]
    // (volume) is optional.
    return read && (count == N || !fields[count].required);
  }
  if (c == '{') {
    if (r.enter()) return false;
    std::array<bool, N> seen{};
    for (bool first = true;;) {
      std::string_view name;
      auto more = r.next_member(first, name);
      if (!more) return false;
      if (!*more) break;
      if (r.colon()) return false;
      const auto at = r.skip_blanks();
      Value value;
      if (!at || !read_value_text(r, *at, value)) return false;
      const auto it = std::ranges::find(fields, name, &Field<R>::name);
      // The value of an unknown member has already been read, which moves the text past it; here
      // it is simply discarded.
      if (it == fields.end()) continue;
      if (it->read(value, record)) return false;
      seen[static_cast<std::size_t>(it - fields.begin())] = true;
    }
    r.leave();
    // The nesting level is released before the closing brace is checked, the same order SpecText
    // follows.
    if (r.end_object()) return false;
    for (std::size_t i = 0; i < N; ++i) {
      if (fields[i].required && !seen[i]) return false;
    }
    return true;
  }
  return false;
}

// The JSON name is the member's identifier turned into text by #m, so the struct member and the
// wire name must stay spelled alike.
#define ZK_F64(R, m) Field<R>{#m, true, [](const Value& v, R& r) { return read_f64(v, r.m); }}

// This order (time, open, high, low, close, volume) is the array form's position order and the one
// read_plain_candle fills; only volume may be left out.
constexpr std::array<Field<Candle>, 6> kCandleFields{{
    {"time", true, [](const Value& v, Candle& c) { return read_i64(v, c.time); }},
    ZK_F64(Candle, open),
    ZK_F64(Candle, high),
    ZK_F64(Candle, low),
    ZK_F64(Candle, close),
    {"volume", false, [](const Value& v, Candle& c) { return read_f64(v, c.volume); }},
}};

// Only the trailing timestamp may be omitted; every other member is required.
constexpr std::array<Field<DerivativesTick>, 12> kTickFields{{
    ZK_F64(DerivativesTick, funding_rate),
    ZK_F64(DerivativesTick, mark_price),
    ZK_F64(DerivativesTick, index_price),
    ZK_F64(DerivativesTick, futures_price),
    ZK_F64(DerivativesTick, open_interest),
    ZK_F64(DerivativesTick, long_size),
    ZK_F64(DerivativesTick, short_size),
    ZK_F64(DerivativesTick, taker_buy_volume),
    ZK_F64(DerivativesTick, taker_sell_volume),
    ZK_F64(DerivativesTick, long_liquidation),
    ZK_F64(DerivativesTick, short_liquidation),
    {"timestamp", false, [](const Value& v, DerivativesTick& t) { return read_i64(v, t.timestamp); }},
}};

constexpr std::array<Field<Level>, 2> kLevelFields{{ZK_F64(Level, price), ZK_F64(Level, size)}};

constexpr std::array<Field<OrderBook>, 2> kBookFields{{
    {"bids", true, [](const Value& v, OrderBook& b) { return read_items(v, b.bids, &read_level); }},
    {"asks", true, [](const Value& v, OrderBook& b) { return read_items(v, b.asks, &read_level); }},
}};

constexpr std::array<Field<TradePrint>, 4> kTradeFields{{
    ZK_F64(TradePrint, price),
    ZK_F64(TradePrint, size),
    {"side", true, [](const Value& v, TradePrint& t) { return read_side(v, t.side); }},
    {"timestamp", false, [](const Value& v, TradePrint& t) { return read_i64(v, t.timestamp); }},
}};

constexpr std::array<Field<CrossSection>, 2> kSectionFields{{
    {"members", true,
     [](const Value& v, CrossSection& s) { return read_items(v, s.members, &read_cross_section_member); }},
    {"timestamp", false, [](const Value& v, CrossSection& s) { return read_i64(v, s.timestamp); }},
}};

// The two flags are optional and trail the table; when absent they keep the record's defaults.
constexpr std::array<Field<CrossSectionMember>, 4> kMemberFields{{
    ZK_F64(CrossSectionMember, change),
    ZK_F64(CrossSectionMember, volume),
    {"new_high", false, [](const Value& v, CrossSectionMember& m) { return read_flag(v, m.new_high); }},
    {"new_low", false, [](const Value& v, CrossSectionMember& m) { return read_flag(v, m.new_low); }},
}};

#undef ZK_F64

}  // namespace

ReadResult<Candle> read_candle(const Value& v) {
  return read_record(v, "Candle", kCandleFields);
}
ReadResult<DerivativesTick> read_derivatives_tick(const Value& v) {
  return read_record(v, "DerivativesTick", kTickFields);
}
ReadResult<Level> read_level(const Value& v) {
  return read_record(v, "Level", kLevelFields);
}
ReadResult<OrderBook> read_order_book(const Value& v) {
  return read_record(v, "OrderBook", kBookFields);
}
ReadResult<TradePrint> read_trade(const Value& v) {
  return read_record(v, "TradePrint", kTradeFields);
}
ReadResult<CrossSection> read_cross_section(const Value& v) {
  return read_record(v, "CrossSection", kSectionFields);
}
ReadResult<CrossSectionMember> read_cross_section_member(const Value& v) {
  return read_record(v, "CrossSectionMember", kMemberFields);
}

// Reserves space for the whole array up front. The first element that fails returns its error, and
// the elements already read are discarded.
template <class T>
ReadResult<std::vector<T>> read_list(const Value& v, ReadResult<T> (*read)(const Value&)) {
  if (v.kind() != Value::Kind::Array) return json::invalid_type(v, "a sequence");
  std::vector<T> out;
  out.reserve(v.as_array().size());
  for (const Value& item : v.as_array()) {
    auto r = read(item);
    if (!r) return std::move(r).error();
    out.push_back(std::move(r).value());
  }
  return out;
}

// The template body exists only in this file, so these explicit instantiations make the listed
// element types usable from other files.
template ReadResult<std::vector<Candle>> read_list(const Value&, ReadResult<Candle> (*)(const Value&));
template ReadResult<std::vector<DerivativesTick>> read_list(const Value&,
                                                            ReadResult<DerivativesTick> (*)(const Value&));
template ReadResult<std::vector<OrderBook>> read_list(const Value&, ReadResult<OrderBook> (*)(const Value&));
template ReadResult<std::vector<TradePrint>> read_list(const Value&, ReadResult<TradePrint> (*)(const Value&));
template ReadResult<std::vector<CrossSection>> read_list(const Value&, ReadResult<CrossSection> (*)(const Value&));
template ReadResult<std::vector<std::vector<TradePrint>>> read_list(
    const Value&, ReadResult<std::vector<TradePrint>> (*)(const Value&));

ReadResult<std::vector<Candle>> read_candles(const Value& v) { return read_list(v, &read_candle); }
ReadResult<std::vector<TradePrint>> read_trades(const Value& v) { return read_list(v, &read_trade); }

namespace {

// A candle written as the compact row of plain numbers that market feeds
// send, read without the general steps; false for any other form, which the
// general reader then takes from the same place (and fails on as it would).
bool read_plain_candle(json::Reader& r, Candle& c) {
  if (r.depth_left() < 2) return false;  // the row's bracket would pass the nesting limit
  const std::string_view text = r.text();
  const char* const end = text.data() + text.size();
  const char* p = text.data() + r.position();
  std::array<double, 5> rest{};
  // Fast path. A count of at least 4 means open through close were read after time; a fifth value
  // fills volume. The reader then moves to where the row reader stopped.
  if (const int n = json::read_plain_row(p, end, c.time, rest, 4); n >= 4) {
    c.open = rest[0];
    c.high = rest[1];
    c.low = rest[2];
    c.close = rest[3];
    if (n == 5) c.volume = rest[4];
    r.seek(static_cast<std::size_t>(p - text.data()));
    return true;
  }
  // Byte-exact fallback: '[', time, then four comma-led numbers, an optional fifth, then ']'. Each
  // separator must sit exactly where the previous number ended; otherwise the result is false and
  // the element goes to the general reader.
  if (*p != '[' || !json::read_plain_i64(++p, end, c.time)) return false;
  for (double* field : {&c.open, &c.high, &c.low, &c.close}) {
    if (*p != ',' || !json::read_plain_double(++p, end, *field)) return false;
  }
  if (*p == ',' && !json::read_plain_double(++p, end, c.volume)) return false;
  if (*p != ']') return false;
  // Moves just past the closing ']'.
  r.seek(static_cast<std::size_t>(p + 1 - text.data()));
  return true;
}

}  // namespace

bool read_candles_text(json::Reader& reader, std::vector<Candle>& out) {
  // The first byte is ignored because both candle readers start from the reader's current
  // position.
  return read_elements(reader, [&](unsigned char) {
    Candle candle{};
    // The reader moves only on success, so the general reader starts from the same place. The
    // candle is reset first because the fast path may already have written some members.
    if (!read_plain_candle(reader, candle)) {
      candle = Candle{};
      if (!read_record_text(reader, kCandleFields, candle)) return false;
    }
    out.push_back(candle);
    return true;
  });
}

}  // namespace zk
