#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "json_reader.hpp"

namespace zk {

// Every failure that reaches a caller of the engine, each variant with its
// display template; the texts of the layers below arrive whole inside the
// message, so texts nest.
#define ZK_ZURADO_ERRORS(X)                                                  \
  X(Parse, "parse: {}")                                                      \
  X(UnknownIndicator, "unknown indicator: {}")                               \
  X(UnknownSymbol, "unknown symbol: {}")                                     \
  X(MissingFeed, "{} needs the {} feed, which this build does not supply")   \
  X(BadSpec, "bad spec: {}")                                                 \
  X(Data, "data: {}")

enum class ZuradoErrorKind : std::uint8_t {
#define ZK_ENUM_ROW(name, text) name,
  ZK_ZURADO_ERRORS(ZK_ENUM_ROW)
#undef ZK_ENUM_ROW
};

struct ZuradoError {
  ZuradoErrorKind kind;
  std::string message;          // the kind name for MissingFeed
  std::string_view feed_word;   // MissingFeed only: one of the fixed feed words

  std::string text() const;

  // A reading failure; the position suffix is added when the failure was met
  // in `source`, the text being read.
  static ZuradoError parse(const json::Error& e, std::string_view source = {});
  static ZuradoError unknown_indicator(std::string_view kind, std::string_view factory_text);
  static ZuradoError unknown_symbol(std::string_view symbol);
  static ZuradoError missing_feed(std::string_view kind, std::string_view word);
  static ZuradoError bad_spec(std::string message);
  // "missing {}" for a command member that is absent or unusable.
  static ZuradoError missing(std::string_view member);
  static ZuradoError data(std::string message);
  // "{}: malformed {} entry: {}" with the symbol, the entry's word and the
  // validation's text.
  static ZuradoError malformed_entry(std::string_view symbol, std::string_view word, std::string_view reason);
};

}  // namespace zk
