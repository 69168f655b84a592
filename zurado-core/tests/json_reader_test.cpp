#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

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

// Every float is the double nearest its decimal text, as the C library's
// strtod rounds it: short mantissas with small exponents, which a product or
// quotient of exact doubles serves, at and around their bounds, and random
// ones of every length.
TEST(JsonReader, FloatsAreTheNearestDouble) {
  std::vector<std::string> texts = {
      "0.1", "0.3", "1.5", "57.1234", "-2049.1234", "9007199254740992.5", "9007199254740993e-1",
      "900719925474099.3", "1e22", "1e23", "-1e-22", "1e-23", "4.35e21", "123456789012345678.9",
      "1234567890123456789e-22", "12345678901234567890e-3", "0.0000000000000000000001", "3e-5", "2.5E+10",
      "1.7976931348623157e308", "2.2250738585072014e-308", "5e-324", "0.1e1", "10.0e-1", "-0.5"};
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    std::string t = rng() % 4 == 0 ? "-" : "";
    const int int_digits = 1 + static_cast<int>(rng() % 12);
    for (int k = 0; k < int_digits; ++k) t += static_cast<char>('0' + (k == 0 ? 1 + rng() % 9 : rng() % 10));
    const int fraction_digits = static_cast<int>(rng() % 14);
    if (fraction_digits > 0 || rng() % 2 == 0) {
      t += '.';
      for (int k = 0; k < std::max(fraction_digits, 1); ++k) t += static_cast<char>('0' + rng() % 10);
    }
    if (rng() % 3 == 0) {
      t += 'e';
      t += std::to_string(static_cast<int>(rng() % 61) - 30);
    }
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    const double expected = std::strtod(t.c_str(), nullptr);
    // Alone, and with room after it: short numbers are read apart near the
    // text's end and elsewhere.
    for (const std::string& text : {t, t + std::string(30, ' ')}) {
      auto v = parse(text);
      ASSERT_TRUE(v) << t;
      const double got = v->number();
      EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << t << ": " << got << " against " << expected;
    }
  }
}

// The plain readers take a number only where they read it as the general
// reader does, and leave every other text to it where it was.
TEST(JsonReader, PlainNumbersReadAsTheGeneralReader) {
  // Room after the number: the readers look at most 48 bytes ahead.
  const std::string room(48, ' ');
  auto plain_double = [&](const std::string& t) -> std::optional<std::pair<double, std::size_t>> {
    const std::string text = t + room;
    const char* p = text.data();
    double out = 0.0;
    if (!read_plain_double(p, text.data() + text.size(), out)) {
      EXPECT_EQ(p, text.data()) << t;
      return std::nullopt;
    }
    return std::pair{out, static_cast<std::size_t>(p - text.data())};
  };
  auto plain_i64 = [&](const std::string& t) -> std::optional<std::int64_t> {
    const std::string text = t + room;
    const char* p = text.data();
    std::int64_t out = 0;
    if (!read_plain_i64(p, text.data() + text.size(), out)) {
      EXPECT_EQ(p, text.data()) << t;
      return std::nullopt;
    }
    EXPECT_EQ(*p, t.back()) << t;
    return out;
  };
  auto same_bits = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };

  // Taken: the value is strtod's, and the reader stops at the comma or bracket.
  for (const std::string number :
       {"0", "-0", "0.0", "-0.0", "5", "-7", "50.1234", "0.0001", "1234567.1234567", "-1234567.1234567",
        "12345678.5", "1.12345678", "123456789012345.1", "1.000000000000000", "900719925474099.2",
        "9007199254740.992", "1700000000000", "999999999999999", "0.000000000000001", "523.456"}) {
    for (const char end : {',', ']'}) {
      const auto got = plain_double(number + end);
      ASSERT_TRUE(got) << number;
      EXPECT_TRUE(same_bits(got->first, std::strtod(number.c_str(), nullptr))) << number;
      EXPECT_EQ(got->second, number.size()) << number;
    }
  }
  // Left to the general reader: malformed, an exponent, blanks or another
  // byte after the digits, 16 digits or more on a side, more than 19 in all,
  // or more digits than a double holds exactly.
  for (const std::string text :
       {"01,", "-01.5,", "1.,", ".5,", "-,", "--1,", "+1,", "1e5,", "1.5E3,", "1 ,", "1.5x,", "1.5}", "1.5\"",
        "1234567890123456,", "1.1234567890123456,", "12345.123456789012345,", "9007199254740.993,",
        "99999999999999.99999,", "x,", "", ","}) {
    EXPECT_FALSE(plain_double(text)) << text;
  }
  {
    // Fewer than 48 bytes left.
    const std::string text = "1.5," + std::string(40, ' ');
    const char* p = text.data();
    double out = 0.0;
    EXPECT_FALSE(read_plain_double(p, text.data() + text.size(), out));
  }

  // Integers: a float, -0 (a float to the general reader) and more than 15
  // digits are left to it.
  EXPECT_EQ(plain_i64("1700000000000,"), 1700000000000);
  EXPECT_EQ(plain_i64("-5]"), -5);
  EXPECT_EQ(plain_i64("0,"), 0);
  EXPECT_EQ(plain_i64("999999999999999]"), 999999999999999);
  for (const std::string text : {"-0,", "1.0,", "1.5,", "1e3,", "1234567890123456,", "01,", "1 ,"}) {
    EXPECT_FALSE(plain_i64(text)) << text;
  }

  // Random plain numbers, short and long, against strtod.
  std::mt19937_64 rng(11);
  for (int i = 0; i < 50000; ++i) {
    std::string t = rng() % 4 == 0 ? "-" : "";
    const int whole = 1 + static_cast<int>(rng() % (i % 2 == 0 ? 7 : 15));
    for (int k = 0; k < whole; ++k) {
      t += static_cast<char>('0' + (k == 0 && whole > 1 ? 1 + rng() % 9 : rng() % 10));
    }
    const int fraction = static_cast<int>(rng() % (i % 2 == 0 ? 8 : 16));
    if (fraction > 0) {
      t += '.';
      for (int k = 0; k < fraction; ++k) t += static_cast<char>('0' + rng() % 10);
    }
    const auto got = plain_double(t + ",");
    if (!got) {
      // Only what the rules above leave out: here, digits that no double
      // holds exactly.
      std::string digits = t;
      std::erase(digits, '-');
      std::erase(digits, '.');
      EXPECT_GT(std::strtoull(digits.c_str(), nullptr, 10), std::uint64_t{1} << 53) << t;
      continue;
    }
    EXPECT_TRUE(same_bits(got->first, std::strtod(t.c_str(), nullptr))) << t;
    EXPECT_EQ(got->second, t.size()) << t;
  }
}

// A row of plain numbers is taken whole only where each of its numbers reads
// as its own reader reads it; any other row is left where it was.
TEST(JsonReader, PlainRowsReadAsTheirNumbers) {
  struct Row {
    std::int64_t first = 0;
    std::vector<double> rest;
  };
  auto read_row = [](const std::string& row, std::size_t room = 80) -> std::optional<Row> {
    const std::string text = row + std::string(room, ' ');
    const char* p = text.data();
    Row out;
    std::array<double, 5> rest{};
    const int n = read_plain_row(p, text.data() + text.size(), out.first, rest, 4);
    if (n < 0) {
      EXPECT_EQ(p, text.data()) << row;
      return std::nullopt;
    }
    EXPECT_EQ(static_cast<std::size_t>(p - text.data()), row.size()) << row;
    out.rest.assign(rest.begin(), rest.begin() + n);
    return out;
  };
  // The fields of a row, as strtoll and strtod read them.
  auto expected = [](const std::string& row) {
    Row out;
    std::string fields = row.substr(1, row.size() - 2);
    std::replace(fields.begin(), fields.end(), ',', ' ');
    std::istringstream in(fields);
    std::string field;
    in >> field;
    out.first = std::strtoll(field.c_str(), nullptr, 10);
    while (in >> field) out.rest.push_back(std::strtod(field.c_str(), nullptr));
    return out;
  };
  auto same = [](const Row& a, const Row& b) {
    return a.first == b.first && a.rest.size() == b.rest.size() &&
           std::memcmp(a.rest.data(), b.rest.data(), a.rest.size() * sizeof(double)) == 0;
  };

  for (const std::string row : {"[1700000000000,50.1234,50.2,49.9,50.1,523.456]", "[0,0,-0,0.0,-0.0]",
                                "[1,1,2,0.5,1.5]", "[123456789012345,-1234567.1234567,1.5,2,3,4]",
                                "[99999999,0.0000001,9999999.9999999,-7,10]"}) {
    const auto got = read_row(row);
    ASSERT_TRUE(got) << row;
    EXPECT_TRUE(same(*got, expected(row))) << row;
  }
  for (const std::string row :
       {"[1,1,2,0.5]", "[1,1,2,0.5,1.5,1,1]", "[-1,1,2,0.5,1.5]", "[01,1,2,0.5,1.5]", "[1.0,1,2,0.5,1.5]",
        "[1,01,2,0.5,1.5]", "[1,-01,2,0.5,1.5]", "[1,1.,2,0.5,1.5]", "[1,.5,2,0.5,1.5]", "[1,-,2,0.5,1.5]",
        "[1,1-2,2,0.5,1.5]", "[1,--1,2,0.5,1.5]", "[1,1.2.3,2,0.5,1.5]", "[1,1e5,2,0.5,1.5]",
        "[1, 1,2,0.5,1.5]", "[1,1,2,0.5,1.5 ]", "[1,12345678.5,2,0.5,1.5]", "[1,1.12345678,2,0.5,1.5]",
        "[1234567890123456,1,2,0.5,1.5]", "[1,,2,0.5,1.5]", "[1,2,3,4,5,]", "[,1,2,3,4]", "[]", "[1]",
        "[1,1,2,0.5,[1.5]]", "[1,1,2,0.5,\"1.5\"]", "[1,1,2,0.5,1.5}", "{1,1,2,0.5,1.5]",
        "[1700000000000,1234567.1234567,1234567.1234567,1234567.1234567,1234567.1234567]"}) {
    EXPECT_FALSE(read_row(row)) << row;
  }
  EXPECT_FALSE(read_row("[1,1,2,0.5,1.5]", 60));  // fewer than 80 bytes left

  // Random rows of short numbers against strtod.
  std::mt19937_64 rng(13);
  auto number = [&](int most_whole) {
    std::string t = rng() % 4 == 0 ? "-" : "";
    const int whole = 1 + static_cast<int>(rng() % most_whole);
    for (int k = 0; k < whole; ++k) {
      t += static_cast<char>('0' + (k == 0 && whole > 1 ? 1 + rng() % 9 : rng() % 10));
    }
    if (const int fraction = static_cast<int>(rng() % 8); fraction > 0) {
      t += '.';
      for (int k = 0; k < fraction; ++k) t += static_cast<char>('0' + rng() % 10);
    }
    return t;
  };
  int taken = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string row = "[" + std::to_string(rng() % (i % 2 == 0 ? 1'000'000'000'000'000 : 10'000));
    const int fields = 4 + static_cast<int>(rng() % 2);
    for (int k = 0; k < fields; ++k) row += "," + number(k == 4 ? 4 : 7);
    row += "]";
    const auto got = read_row(row);
    if (row.size() > 64) {
      EXPECT_FALSE(got) << row;
      continue;
    }
    ASSERT_TRUE(got) << row;
    EXPECT_TRUE(same(*got, expected(row))) << row;
    ++taken;
  }
  EXPECT_GT(taken, 5000);
}

// Arrays that are rows of plain numbers parse to the values any array gives:
// a float where the text has a point, else an integer (-0 a float), near the
// text's end and away from it, and nested rows keep the nesting limit.
TEST(JsonReader, RowsOfPlainNumbersParseAsArrays) {
  struct Item {
    Value::Kind kind;
    double value;
  };
  const std::pair<std::string, std::vector<Item>> cases[] = {
      {"[1700000000000,100.5,-2,-0,0,1.0,-0.0]",
       {{Value::Kind::UInt, 1700000000000.0}, {Value::Kind::Float, 100.5}, {Value::Kind::Int, -2.0},
        {Value::Kind::Float, -0.0}, {Value::Kind::UInt, 0.0}, {Value::Kind::Float, 1.0},
        {Value::Kind::Float, -0.0}}},
      {"[5]", {{Value::Kind::UInt, 5.0}}},
      {"[0,1234567.1234567,9999999]",
       {{Value::Kind::UInt, 0.0}, {Value::Kind::Float, 1234567.1234567}, {Value::Kind::UInt, 9999999.0}}},
  };
  for (const auto& [row, items] : cases) {
    for (const std::string& text : {row, row + std::string(100, ' '), "[" + row + "," + row + "]"}) {
      auto v = parse(text);
      ASSERT_TRUE(v) << text;
      const Value& whole = *v;
      const auto rows = text[1] == '[' ? whole.as_array() : std::span<const Value>(&whole, 1);
      for (const Value& r : rows) {
        ASSERT_EQ(r.kind(), Value::Kind::Array) << text;
        ASSERT_EQ(r.as_array().size(), items.size()) << text;
        for (std::size_t k = 0; k < items.size(); ++k) {
          const Value& got = r.as_array()[k];
          EXPECT_EQ(got.kind(), items[k].kind) << text << " item " << k;
          const double x = got.number();
          EXPECT_EQ(std::memcmp(&x, &items[k].value, sizeof x), 0) << text << " item " << k;
        }
      }
    }
  }
  // A row at the last level allowed is read; one level deeper fails at its
  // bracket, as any array does.
  EXPECT_TRUE(parse(std::string(126, '[') + "[1,2.5]" + std::string(126, ']')));
  EXPECT_EQ(failure(std::string(127, '[') + "[1,2.5]" + std::string(127, ']')),
            "parse: recursion limit exceeded at line 1 column 128");
}

// Where a value ends from its brackets and quotes alone.
TEST(JsonReader, ValueExtents) {
  const std::string run(70, '1');
  std::string rows;
  for (int i = 0; i < 40; ++i) rows += "[1700000000000,50.1234,50.2,49.9,50.1,523.456],";
  const std::pair<std::string, std::optional<std::size_t>> cases[] = {
      {"[1,2]", 5},
      {"[[1],{\"a\":[2]},3,[]] ,", 20},
      {R"({"x]":"}\"{[","y":[["]"]]} )", 26},
      {R"("a\"b\\"x)", 8},
      {"12a,", 3},
      {"true}", 4},
      {"-1.5e3 ", 6},
      {"7", 1},
      {"[[1,2]", std::nullopt},
      {R"(["]")", std::nullopt},
      {R"("abc\")", std::nullopt},
      // Across and at the edges of the 64 bytes looked at together.
      {"[" + run + ",[" + run + "],\"" + std::string(70, ']') + "\"]", 218},
      {"[[[" + std::string(61, '1') + "]]]", 67},
      {"[[" + std::string(62, '1') + "]]]]", 66},
      {"[[" + run + "]," + run + "]", 145},
      {"[[" + run + "]," + run, std::nullopt},
      // Long lists of rows, most 64-byte stretches passed on their counts,
      // and stretches that close more brackets than are open before them.
      {"[" + rows + "[3]] ", 1 + rows.size() + 4},
      {"[[[[" + rows + "[3]]]]]", 4 + rows.size() + 7},
      {"[" + std::string(100, '[') + std::string(100, ']') + "]", 202},
      {"[[" + std::string(60, ' ') + "]" + std::string(70, ' ') + "]", 134},
  };
  for (const auto& [text, end] : cases) {
    EXPECT_EQ(find_value_end(text, 0), end) << text;
  }
}

}  // namespace
}  // namespace zk::json
