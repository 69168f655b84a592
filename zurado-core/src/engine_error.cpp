/*
 * Builds `ZuradoError` values and their display texts. `kTexts` is expanded from the same
 * `ZK_ZURADO_ERRORS` list as the enum, so a kind's underlying value indexes its template. `text()`
 * fills that template with the message, plus the feed word for MissingFeed; the factories set kind
 * and message.
 */
#include "engine_error.hpp"

#include "text.hpp"

namespace zk {
namespace {

// Row order matches the enum's because both come from the one macro list.
constexpr std::string_view kTexts[] = {
#define ZK_TEXT_ROW(name, text) text,
    ZK_ZURADO_ERRORS(ZK_TEXT_ROW)
#undef ZK_TEXT_ROW
};

}  // namespace

std::string ZuradoError::text() const {
  const std::string_view pattern = kTexts[static_cast<std::size_t>(kind)];
  // This template has two holes: the kind name held in `message`, then the feed word.
  if (kind == ZuradoErrorKind::MissingFeed) return fill(pattern, {message, feed_word});
  return fill(pattern, {message});
}

ZuradoError ZuradoError::parse(const json::Error& e, std::string_view source) {
  if (!e.has_position()) return {ZuradoErrorKind::Parse, e.message, {}};
  // The suffix is built from `e.end` within `source`; a failure without a position gets the bare
  // message.
  return {ZuradoErrorKind::Parse, e.message + json::position_suffix(source, e.end), {}};
}

ZuradoError ZuradoError::unknown_indicator(std::string_view kind, std::string_view factory_text) {
  return {ZuradoErrorKind::UnknownIndicator, fill("{}: {}", {kind, factory_text}), {}};
}

ZuradoError ZuradoError::unknown_symbol(std::string_view symbol) {
  return {ZuradoErrorKind::UnknownSymbol, std::string(symbol), {}};
}

ZuradoError ZuradoError::missing_feed(std::string_view kind, std::string_view word) {
  return {ZuradoErrorKind::MissingFeed, std::string(kind), word};
}

ZuradoError ZuradoError::bad_spec(std::string message) {
  return {ZuradoErrorKind::BadSpec, std::move(message), {}};
}

// Displays as "bad spec: missing k" for `missing("k")`.
ZuradoError ZuradoError::missing(std::string_view member) { return bad_spec(fill("missing {}", {member})); }

ZuradoError ZuradoError::data(std::string message) { return {ZuradoErrorKind::Data, std::move(message), {}}; }

ZuradoError ZuradoError::malformed_entry(std::string_view symbol, std::string_view word, std::string_view reason) {
  // Goes through `data`, so it displays as "data: SYM: malformed W entry: R".
  return data(fill("{}: malformed {} entry: {}", {symbol, word, reason}));
}

}  // namespace zk
