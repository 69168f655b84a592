#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine_error.hpp"
#include "json_reader.hpp"

namespace zk::json {
namespace {

// The in-band text a command of this text would answer with.
std::string failure(std::string_view text) {
  auto v = parse(text);
  if (v) return "(parsed)";
  return ZuradoError::parse(v.error(), text).text();
}

struct SyntaxCase {
  std::string text;
  std::string expected;
};

// Positions worked by hand: the byte the reader stopped at, its line counted
// from 1 and its column in bytes from the line's start.
TEST(JsonReader, SyntaxMessagesAndPositions) {
  const SyntaxCase cases[] = {
      {"", "parse: EOF while parsing a value at line 1 column 0"},
      {"   ", "parse: EOF while parsing a value at line 1 column 3"},
      {"[", "parse: EOF while parsing a list at line 1 column 1"},
      {"[1,", "parse: EOF while parsing a value at line 1 column 3"},
      {"{", "parse: EOF while parsing an object at line 1 column 1"},
      {"{\"a\"", "parse: EOF while parsing an object at line 1 column 4"},
      {"{\"a\":", "parse: EOF while parsing a value at line 1 column 5"},
      {"\"abc", "parse: EOF while parsing a string at line 1 column 4"},
      {"x", "parse: expected value at line 1 column 1"},
      {"[,1]", "parse: expected value at line 1 column 2"},
      {"nul", "parse: EOF while parsing a value at line 1 column 3"},
      {"nulx", "parse: expected ident at line 1 column 4"},
      {"tru e", "parse: expected ident at line 1 column 4"},
      {"[1 2]", "parse: expected `,` or `]` at line 1 column 4"},
      {"{\"a\" 1}", "parse: expected `:` at line 1 column 6"},
      {"{\"a\":1 \"b\":2}", "parse: expected `,` or `}` at line 1 column 8"},
      {"{1:2}", "parse: key must be a string at line 1 column 2"},
      {"{\"a\":1,2:3}", "parse: key must be a string at line 1 column 8"},
      {"[1,]", "parse: trailing comma at line 1 column 4"},
      {"{\"a\":1,}", "parse: trailing comma at line 1 column 8"},
      {"[1] x", "parse: trailing characters at line 1 column 5"},
      {"{\"cmd\":\"reset\"}\f", "parse: trailing characters at line 1 column 16"},
      {"01", "parse: invalid number at line 1 column 2"},
      {"-", "parse: EOF while parsing a value at line 1 column 1"},
      {"-x", "parse: invalid number at line 1 column 2"},
      {"1.", "parse: EOF while parsing a value at line 1 column 2"},
      {"1.x", "parse: invalid number at line 1 column 3"},
      {"1e", "parse: EOF while parsing a value at line 1 column 2"},
      {"1e+x", "parse: invalid number at line 1 column 4"},
      {"[1e400]", "parse: number out of range at line 1 column 6"},
      {"-1.8e308", "parse: number out of range at line 1 column 8"},
      {"1" + std::string(400, '0'), "parse: number out of range at line 1 column 401"},
      {"\"\\x\"", "parse: invalid escape at line 1 column 3"},
      {"\"\\u12G4\"", "parse: invalid escape at line 1 column 7"},
      {"\"\\u12\"", "parse: EOF while parsing a string at line 1 column 6"},
      {"\"\\uD800\"", "parse: unexpected end of hex escape at line 1 column 8"},
      {"\"\\uD800\\n\"", "parse: unexpected end of hex escape at line 1 column 9"},
      {"\"\\uD800", "parse: EOF while parsing a string at line 1 column 7"},
      {"\"\\uDC00\"", "parse: lone leading surrogate in hex escape at line 1 column 7"},
      {"\"\\uD800\\u0041\"", "parse: lone leading surrogate in hex escape at line 1 column 13"},
      {std::string("\"a\x01\""), "parse: control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
      {"\"a\tb\"", "parse: control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
      {"[\n1,\n]", "parse: trailing comma at line 3 column 1"},
      {"[1,\r\n  2 3]", "parse: expected `,` or `]` at line 2 column 5"},
      // The named byte is itself a line feed: it counts on its own line.
      {"[1,\n", "parse: EOF while parsing a value at line 1 column 4"},
      // Columns count bytes, not characters.
      {"[\"\xc3\xa9\" x]", "parse: expected `,` or `]` at line 1 column 7"},
  };
  for (const auto& c : cases) EXPECT_EQ(failure(c.text), c.expected) << c.text;
}

TEST(JsonReader, NestingIsLimitedTo127Levels) {
  const std::string deepest = std::string(127, '[') + std::string(127, ']');
  EXPECT_TRUE(parse(deepest));
  EXPECT_EQ(failure(std::string(128, '[') + std::string(128, ']')),
            "parse: recursion limit exceeded at line 1 column 128");
  EXPECT_EQ(failure("{\"a\":" + std::string(127, '[')), "parse: recursion limit exceeded at line 1 column 132");
  // Far deeper input fails the same way instead of exhausting the stack.
  EXPECT_EQ(failure(std::string(1'000'000, '[')), "parse: recursion limit exceeded at line 1 column 128");
}

TEST(JsonReader, NumberClasses) {
  struct Case {
    std::string text;
    Value::Kind kind;
  };
  const Case cases[] = {
      {"0", Value::Kind::UInt},
      {"18446744073709551615", Value::Kind::UInt},
      {"18446744073709551616", Value::Kind::Float},
      {"-1", Value::Kind::Int},
      {"-9223372036854775808", Value::Kind::Int},
      {"-9223372036854775809", Value::Kind::Float},
      {"-0", Value::Kind::Float},
      {"5.0", Value::Kind::Float},
      {"1e3", Value::Kind::Float},
      {"1E-2", Value::Kind::Float},
  };
  for (const auto& c : cases) {
    auto v = parse(c.text);
    ASSERT_TRUE(v) << c.text;
    EXPECT_EQ(v->kind(), c.kind) << c.text;
  }
  EXPECT_EQ(parse("18446744073709551615")->as_uint(), 18446744073709551615ull);
  EXPECT_EQ(parse("-9223372036854775808")->as_int(), INT64_MIN);
  EXPECT_EQ(parse("18446744073709551616")->as_float(), 18446744073709551616.0);
  EXPECT_TRUE(std::signbit(parse("-0")->as_float()));
  EXPECT_EQ(parse("0.1")->as_float(), 0.1);
  EXPECT_EQ(parse("4.9e-324")->as_float(), 4.9e-324);
  EXPECT_EQ(parse("1.7976931348623157e308")->as_float(), 1.7976931348623157e308);
  // Too small for a double: zero of the same sign.
  for (const char* tiny : {"1e-400", "2.4e-324", "0.0000e999999999999", "1e-99999999999999999999"}) {
    auto v = parse(tiny);
    ASSERT_TRUE(v) << tiny;
    EXPECT_EQ(v->as_float(), 0.0) << tiny;
    EXPECT_FALSE(std::signbit(v->as_float())) << tiny;
  }
  EXPECT_TRUE(std::signbit(parse("-1e-400")->as_float()));
  EXPECT_EQ(failure("1e99999999999999999999"), "parse: number out of range at line 1 column 22");
}

TEST(JsonReader, ObjectsKeepTheLastRepeatedMemberInNameOrder) {
  auto v = parse(R"({"b":1,"a":2,"b":3,"":0})");
  ASSERT_TRUE(v);
  const auto& members = v->as_object();
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0].name, "");
  EXPECT_EQ(members[1].name, "a");
  EXPECT_EQ(members[2].name, "b");
  EXPECT_EQ(members[2].value.as_uint(), 3u);
  // Byte order: an upper-case letter before a lower-case one, ASCII before
  // multi-byte characters.
  auto w = parse("{\"\xc3\xa9\":1,\"a\":2,\"B\":3}");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->as_object()[0].name, "B");
  EXPECT_EQ(w->as_object()[2].name, "\xc3\xa9");
}

TEST(JsonReader, StringEscapesDecodeToUtf8) {
  auto v = parse(R"("a\"\\\/\b\f\n\r\t\u00e9\uD83D\uDE00\u0000")");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->as_string(), std::string("a\"\\/\b\f\n\r\t\xc3\xa9\xf0\x9f\x98\x80") + std::string(1, '\0'));
  // Bytes above the controls pass unchanged, DEL included.
  EXPECT_EQ(parse("\"\x7f\xc3\xa9\"")->as_string(), "\x7f\xc3\xa9");
}

}  // namespace
}  // namespace zk::json
