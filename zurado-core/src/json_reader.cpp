#include "json_reader.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "json_shape.hpp"
#include "text.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zk::json {
namespace {

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

int hex_value(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void append_utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowers{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Mantissas up to this are exact in a double.
constexpr std::uint64_t kExactMantissa = std::uint64_t{1} << 53;
// Decimal digits that always fit 64 bits.
constexpr int kSafeDigits = 19;

// A quote or a bracket: the bytes that decide where a container ends. '['
// and ']' differ from '{' and '}' only in the bit 0x20.
bool is_mark(unsigned char c) { return c == '"' || (c | 0x20) == '{' || (c | 0x20) == '}'; }

// The first quote or bracket at or after `i`, else the end of the text.
std::size_t next_mark(std::string_view text, std::size_t i) {
  const char* p = text.data();
  const std::size_t n = text.size();
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i open = _mm_set1_epi8('{');
  const __m128i close = _mm_set1_epi8('}');
  const __m128i fold = _mm_set1_epi8(0x20);
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i folded = _mm_or_si128(v, fold);
    const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(v, quote),
                                      _mm_or_si128(_mm_cmpeq_epi8(folded, open), _mm_cmpeq_epi8(folded, close)));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
    if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(mask));
  }
#endif
  for (; i < n; ++i) {
    if (is_mark(static_cast<unsigned char>(p[i]))) return i;
  }
  return n;
}

// The byte after the closing quote of the string whose opening quote is at
// `at`, skipping every byte that a backslash escapes; npos when none.
std::size_t string_end(std::string_view text, std::size_t at) {
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::size_t order_by_name(std::span<Member> members) {
  const auto by_name = [](const Member& a, const Member& b) { return a.name < b.name; };
  if (std::ranges::adjacent_find(members, std::not_fn(by_name)) == members.end()) return members.size();
  if (members.size() <= 32) {
    for (std::size_t i = 1; i < members.size(); ++i) {
      const Member m = members[i];
      std::size_t j = i;
      for (; j > 0 && by_name(m, members[j - 1]); --j) members[j] = members[j - 1];
      members[j] = m;
    }
  } else {
    std::ranges::stable_sort(members, by_name);
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (i + 1 < members.size() && members[i + 1].name == members[i].name) continue;  // a later one wins
    members[kept++] = members[i];
  }
  return kept;
}

std::optional<Extent> find_value_end(std::string_view text, std::size_t at) {
  const char first = text[at];
  if (first == '"') {
    const std::size_t end = string_end(text, at);
    if (end == std::string_view::npos) return std::nullopt;
    return Extent{end, 0};
  }
  if (first != '[' && first != '{') {
    std::size_t i = at;
    while (i < text.size() && std::string_view(" \t\n\r,]}").find(text[i]) == std::string_view::npos) ++i;
    return Extent{i, 0};
  }
  std::size_t depth = 0;
  std::size_t items = 0;
  for (std::size_t i = at;; ++i) {
    i = next_mark(text, i);
    if (i == text.size()) return std::nullopt;
    const char c = text[i];
    if (c == '"') {
      i = string_end(text, i);
      if (i == std::string_view::npos) return std::nullopt;
      --i;  // the loop steps past the closing quote
    } else if (c == '[' || c == '{') {
      if (depth == 1) ++items;
      ++depth;
    } else if (--depth == 0) {
      return Extent{i + 1, items};
    }
  }
}

std::string position_suffix(std::string_view text, std::size_t end) {
  std::size_t line = 1;
  std::size_t column = 0;
  if (end > 0) {
    const std::size_t at = std::min(end, text.size()) - 1;
    const std::string_view before = text.substr(0, at);
    line += static_cast<std::size_t>(std::ranges::count(before, '\n'));
    const std::size_t last_lf = before.rfind('\n');
    const std::size_t line_start = last_lf == std::string_view::npos ? 0 : last_lf + 1;
    column = at - line_start + 1;
  }
  return fill(" at line {} column {}", {std::to_string(line), std::to_string(column)});
}

std::optional<unsigned char> Reader::skip_blanks() {
  while (index_ < text_.size()) {
    const auto c = static_cast<unsigned char>(text_[index_]);
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return c;
    ++index_;
  }
  return std::nullopt;
}

Error Reader::peek_error(std::string_view message) const {
  return {std::string(message), std::min(index_ + 1, text_.size())};
}

Error Reader::fixed(Error e) const {
  if (!e.has_position()) e.end = index_;
  return e;
}

Reader::Status Reader::enter() {
  if (--remaining_depth_ == 0) return peek_error(syntax::kRecursionLimit);
  take();
  return std::nullopt;
}

Result<bool, Error> Reader::next_element(bool& first) {
  const auto c = skip_blanks();
  if (!c) return peek_error(syntax::kEofList);
  if (*c == ']') return false;
  if (first) {
    first = false;
    return true;
  }
  if (*c != ',') return peek_error(syntax::kExpectedListEnd);
  take();
  const auto d = skip_blanks();
  if (!d) return peek_error(syntax::kEofValue);
  if (*d == ']') return peek_error(syntax::kTrailingComma);
  return true;
}

Result<bool, Error> Reader::next_member(bool& first, std::string_view& name) {
  const auto c = skip_blanks();
  if (!c) return peek_error(syntax::kEofObject);
  if (*c == '}') return false;
  if (first) {
    first = false;
    if (*c != '"') return peek_error(syntax::kKeyMustBeString);
  } else {
    if (*c != ',') return peek_error(syntax::kExpectedObjectEnd);
    take();
    const auto d = skip_blanks();
    if (!d) return peek_error(syntax::kEofValue);
    if (*d == '}') return peek_error(syntax::kTrailingComma);
    if (*d != '"') return peek_error(syntax::kKeyMustBeString);
  }
  take();
  auto read = read_string();
  if (!read) return read.error();
  name = *read;
  return true;
}

Reader::Status Reader::colon() {
  const auto c = skip_blanks();
  if (!c) return peek_error(syntax::kEofObject);
  if (*c != ':') return peek_error(syntax::kExpectedColon);
  take();
  return std::nullopt;
}

Reader::Status Reader::end_array() {
  const auto c = skip_blanks();
  if (!c) return peek_error(syntax::kEofList);
  if (*c == ']') {
    take();
    return std::nullopt;
  }
  if (*c == ',') {
    take();
    const auto d = skip_blanks();
    if (d && *d == ']') return peek_error(syntax::kTrailingComma);
  }
  return peek_error(syntax::kTrailingCharacters);
}

Reader::Status Reader::end_object() {
  const auto c = skip_blanks();
  if (!c) return peek_error(syntax::kEofObject);
  if (*c == '}') {
    take();
    return std::nullopt;
  }
  if (*c == ',') return peek_error(syntax::kTrailingComma);
  return peek_error(syntax::kTrailingCharacters);
}

Reader::Status Reader::end_document() {
  if (skip_blanks()) return peek_error(syntax::kTrailingCharacters);
  return std::nullopt;
}

Reader::Status Reader::read_ident(std::string_view rest) {
  for (const char expected : rest) {
    if (index_ == text_.size()) return error(syntax::kEofValue);
    const char c = text_[index_++];
    if (c != expected) return error(syntax::kExpectedIdent);
  }
  return std::nullopt;
}

Result<std::uint16_t, Error> Reader::read_hex4() {
  if (text_.size() - index_ < 4) {
    index_ = text_.size();
    return error(syntax::kEofString);
  }
  int value = 0;
  bool valid = true;
  for (int k = 0; k < 4; ++k) {
    const int h = hex_value(static_cast<unsigned char>(text_[index_ + static_cast<std::size_t>(k)]));
    valid = valid && h >= 0;
    value = value * 16 + std::max(h, 0);
  }
  index_ += 4;  // the four characters are taken in together
  if (!valid) return error(syntax::kInvalidEscape);
  return static_cast<std::uint16_t>(value);
}

Reader::Status Reader::read_escape(std::string& out) {
  if (index_ == text_.size()) return error(syntax::kEofString);
  const char c = text_[index_++];
  switch (c) {
    case '"': out += '"'; return std::nullopt;
    case '\\': out += '\\'; return std::nullopt;
    case '/': out += '/'; return std::nullopt;
    case 'b': out += '\b'; return std::nullopt;
    case 'f': out += '\f'; return std::nullopt;
    case 'n': out += '\n'; return std::nullopt;
    case 'r': out += '\r'; return std::nullopt;
    case 't': out += '\t'; return std::nullopt;
    case 'u': break;
    default: return error(syntax::kInvalidEscape);
  }
  auto first = read_hex4();
  if (!first) return first.error();
  const std::uint32_t n1 = *first;
  if (n1 >= 0xDC00 && n1 <= 0xDFFF) return error(syntax::kLoneSurrogate);
  if (n1 < 0xD800 || n1 > 0xDBFF) {
    append_utf8(out, n1);
    return std::nullopt;
  }
  // A leading surrogate must be followed by the escape of a trailing one.
  for (const char expected : {'\\', 'u'}) {
    if (index_ == text_.size()) return error(syntax::kEofString);
    if (text_[index_++] != expected) return error(syntax::kEndOfHexEscape);
  }
  auto second = read_hex4();
  if (!second) return second.error();
  const std::uint32_t n2 = *second;
  if (n2 < 0xDC00 || n2 > 0xDFFF) return error(syntax::kLoneSurrogate);
  append_utf8(out, (((n1 - 0xD800) << 10) | (n2 - 0xDC00)) + 0x10000);
  return std::nullopt;
}

Reader::Status Reader::read_string(std::string& out) {
  std::size_t run = index_;
  while (true) {
    if (index_ == text_.size()) {
      return error(syntax::kEofString);
    }
    const auto c = static_cast<unsigned char>(text_[index_]);
    if (c >= 0x20 && c != '"' && c != '\\') {
      ++index_;
      continue;
    }
    out.append(text_.substr(run, index_ - run));
    ++index_;
    if (c == '"') return std::nullopt;
    if (c != '\\') return error(syntax::kControlCharacter);
    if (auto e = read_escape(out)) return e;
    run = index_;
  }
}

Result<std::string_view, Error> Reader::read_string() {
  // Most strings hold no escape: they stay where they are in the text.
  const std::size_t start = index_;
  for (; index_ < text_.size(); ++index_) {
    const auto c = static_cast<unsigned char>(text_[index_]);
    if (c == '"') return text_.substr(start, index_++ - start);
    if (c < 0x20 || c == '\\') break;
  }
  index_ = start;
  unescaped_.clear();
  if (auto e = read_string(unescaped_)) return *e;
  return arena_.copy(std::string_view(unescaped_));
}

Result<Value, Error> Reader::read_number() {
  const std::size_t start = index_;
  const bool negative = text_[index_] == '-';
  if (negative) ++index_;
  auto peek_digit = [&] { return index_ < text_.size() && is_digit(static_cast<unsigned char>(text_[index_])); };
  // The mantissa's digits as one integer while they fit, with their count.
  std::uint64_t mantissa = 0;
  int digit_count = 0;
  bool nonzero = false;  // a digit of the mantissa other than 0
  auto digits = [&] {
    for (; peek_digit(); ++index_) {
      const int d = text_[index_] - '0';
      nonzero = nonzero || d != 0;
      if (++digit_count <= kSafeDigits) mantissa = mantissa * 10 + static_cast<std::uint64_t>(d);
    }
  };

  if (index_ == text_.size()) return error(syntax::kEofValue);
  const std::size_t int_start = index_;
  const auto lead = static_cast<unsigned char>(text_[index_]);
  if (lead == '0') {
    ++index_;
    digit_count = 1;
    if (peek_digit()) return peek_error(syntax::kInvalidNumber);
  } else if (is_digit(lead)) {
    digits();
  } else {
    ++index_;
    return error(syntax::kInvalidNumber);
  }
  const std::size_t int_end = index_;
  bool is_float = false;
  if (index_ < text_.size() && text_[index_] == '.') {
    ++index_;
    if (!peek_digit()) return peek_error(index_ < text_.size() ? syntax::kInvalidNumber : syntax::kEofValue);
    digits();
    is_float = true;
  }
  const std::size_t mantissa_end = index_;
  std::int64_t exponent = 0;
  if (index_ < text_.size() && (text_[index_] == 'e' || text_[index_] == 'E')) {
    ++index_;
    bool exp_negative = false;
    if (index_ < text_.size() && (text_[index_] == '+' || text_[index_] == '-')) {
      exp_negative = text_[index_] == '-';
      ++index_;
    }
    if (index_ == text_.size()) return error(syntax::kEofValue);
    if (!is_digit(static_cast<unsigned char>(text_[index_++]))) return error(syntax::kInvalidNumber);
    exponent = text_[index_ - 1] - '0';
    while (peek_digit()) {
      // Saturates: beyond this the value is zero or out of range anyway.
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (text_[index_] - '0');
      ++index_;
    }
    if (exp_negative) exponent = -exponent;
    is_float = true;
  }

  if (!is_float) {
    std::uint64_t magnitude = mantissa;
    // Past 19 digits the integer may not fit 64 bits; from_chars tells.
    const bool fits = digit_count <= kSafeDigits ||
                      std::from_chars(text_.data() + int_start, text_.data() + int_end, magnitude).ec == std::errc();
    if (fits) {
      if (!negative) return Value(magnitude);
      constexpr std::uint64_t kMinMagnitude = std::uint64_t{1} << 63;
      if (magnitude != 0 && magnitude <= kMinMagnitude) return Value(static_cast<std::int64_t>(0 - magnitude));
      return Value(-static_cast<double>(magnitude));
    }
  }

  // A double: zero when every digit is zero, else the nearest double, with
  // values too small for a double becoming zero of the same sign and values
  // too large failing.
  const double zero = negative ? -0.0 : 0.0;
  if (!nonzero) return Value(zero);
  // When the digits and the power of ten are both exact doubles, one
  // correctly rounded product or quotient is the nearest double already.
  const std::size_t fraction_digits = mantissa_end > int_end ? mantissa_end - int_end - 1 : 0;  // after the point
  const std::int64_t scale = exponent - static_cast<std::int64_t>(fraction_digits);
  if (digit_count <= kSafeDigits && mantissa <= kExactMantissa && scale >= -22 && scale <= 22) {
    const double m = static_cast<double>(mantissa);
    const double magnitude = scale < 0 ? m / kExactPowers[static_cast<std::size_t>(-scale)]
                                       : m * kExactPowers[static_cast<std::size_t>(scale)];
    return Value(negative ? -magnitude : magnitude);
  }
  double value = 0.0;
  const auto res = std::from_chars(text_.data() + start, text_.data() + index_, value);
  if (res.ec == std::errc::result_out_of_range) {
    // The decimal exponent of the leading digit tells overflow from underflow.
    const std::string_view mantissa_text = text_.substr(int_start, mantissa_end - int_start);
    const std::size_t first_nonzero = mantissa_text.find_first_of("123456789");
    const std::size_t point = int_end - int_start;
    const std::int64_t lead_exponent =
        first_nonzero < point ? static_cast<std::int64_t>(point - first_nonzero) - 1
                              : -static_cast<std::int64_t>(first_nonzero - point);
    if (lead_exponent + exponent >= 0) return error(syntax::kNumberOutOfRange);
    return Value(zero);
  }
  if (!std::isfinite(value)) return error(syntax::kNumberOutOfRange);
  return Value(value);
}

Result<Value, Error> Reader::read_value(Members members) {
  const auto c = skip_blanks();
  if (!c) return peek_error(syntax::kEofValue);
  switch (*c) {
    case 'n':
      take();
      if (auto e = read_ident("ull")) return *e;
      return Value();
    case 't':
      take();
      if (auto e = read_ident("rue")) return *e;
      return Value(true);
    case 'f':
      take();
      if (auto e = read_ident("alse")) return *e;
      return Value(false);
    case '"': {
      take();
      auto s = read_string();
      if (!s) return s.error();
      return Value::string(*s);
    }
    case '[': return read_array(members);
    case '{': return read_object(members);
    default:
      if (*c == '-' || is_digit(*c)) return read_number();
      return peek_error(syntax::kExpectedValue);
  }
}

Result<Value, Error> Reader::read_array(Members members) {
  if (auto e = enter()) return *e;
  const std::size_t mark = items_.size();
  bool first = true;
  while (true) {
    auto more = next_element(first);
    if (!more) return more.error();
    if (!*more) break;
    auto item = read_value(members);
    if (!item) return item.error();
    items_.push_back(*item);
  }
  leave();
  if (auto e = end_array()) return *e;
  const auto items = arena_.copy(std::span<const Value>(items_).subspan(mark));
  items_.resize(mark);
  return Value::array(items);
}

Result<Value, Error> Reader::read_object(Members members) {
  if (auto e = enter()) return *e;
  const std::size_t mark = members_.size();
  bool first = true;
  while (true) {
    std::string_view name;
    auto more = next_member(first, name);
    if (!more) return more.error();
    if (!*more) break;
    if (auto e = colon()) return *e;
    auto value = read_value(members);
    if (!value) return value.error();
    members_.push_back(Member{name, *value});
  }
  leave();
  if (auto e = end_object()) return *e;
  std::span<Member> read = std::span<Member>(members_).subspan(mark);
  if (members == Members::ByName) read = read.first(order_by_name(read));
  const auto object = arena_.copy(std::span<const Member>(read));
  members_.resize(mark);
  return Value::object(object);
}

Error Reader::invalid_type(std::string_view expected) {
  const auto c = skip_blanks();
  if (c && (*c == '[' || *c == '{')) {
    return fixed(json::invalid_type(*c == '[' ? kSequence : kMap, expected));
  }
  if (!c || !(*c == 'n' || *c == 't' || *c == 'f' || *c == '"' || *c == '-' || is_digit(*c))) {
    return peek_error(syntax::kExpectedValue);
  }
  auto value = read_value(Members::ByName);
  if (!value) return value.error();
  return fixed(json::invalid_type(*value, expected));
}

Result<Document, Error> parse(std::string_view text) {
  Reader reader(text);
  auto value = reader.read_value(Members::ByName);
  if (!value) return std::move(value).error();
  if (auto e = reader.end_document()) return *e;
  return Document(*value, reader.take_arena());
}

}  // namespace zk::json
