#include "json_reader.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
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

constexpr std::array<std::uint64_t, 16> kPowersOfTen{1,
                                                     10,
                                                     100,
                                                     1'000,
                                                     10'000,
                                                     100'000,
                                                     1'000'000,
                                                     10'000'000,
                                                     100'000'000,
                                                     1'000'000'000,
                                                     10'000'000'000,
                                                     100'000'000'000,
                                                     1'000'000'000'000,
                                                     10'000'000'000'000,
                                                     100'000'000'000'000,
                                                     1'000'000'000'000'000};
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

std::uint64_t load8(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// How many of the eight bytes at p, the first in the lowest byte of the
// word, are decimal digits before the first that is not. A byte is a digit
// when its high half is 3 and adding 6 leaves it so; a carry out of a byte
// reaches only later bytes, past the first one that is no digit.
[[gnu::always_inline]] inline int digit_run(const char* p) {
  const std::uint64_t x = load8(p);
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0;
  constexpr std::uint64_t kThrees = 0x3030303030303030;
  const std::uint64_t off = ((x & kHigh) ^ kThrees) | (((x + 0x0606060606060606) & kHigh) ^ kThrees);
  // The top bit of every byte of `off` that is not zero.
  const std::uint64_t marks = (((off & 0x7F7F7F7F7F7F7F7F) + 0x7F7F7F7F7F7F7F7F) | off) & 0x8080808080808080;
  return marks == 0 ? 8 : std::countr_zero(marks) / 8;
}

// The number that the first `run` (1 to 8) bytes at p, all digits, write.
[[gnu::always_inline]] inline std::uint64_t digits_value(const char* p, int run) {
  std::uint64_t x = load8(p) - 0x3030303030303030;  // the digits' values; later bytes do not matter
  if (run < 8) x <<= 8 * (8 - run);  // leading zeros
  x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FF;
  x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFF;
  return (x * 10000 + (x >> 32)) & 0x00000000FFFFFFFF;
}

// The digits at p, up to 16 of them: how many there are (16 when there may
// be more) and, when there are fewer, the number they write.
[[gnu::always_inline]] inline int digit_run16(const char* p, std::uint64_t& value) {
  const int run = digit_run(p);
  if (run == 0) return 0;
  value = digits_value(p, run);
  if (run < 8) return run;
  const int more = digit_run(p + 8);
  if (more == 0) return 8;
  value = value * kPowersOfTen[static_cast<std::size_t>(more)] + digits_value(p + 8, more);
  return 8 + more;
}

// A number as market data writes it: a minus sign or not, at most 15 digits
// before an optional point and at most 15 after it, 19 in all, and a comma or
// a closing bracket after.
struct PlainNumber {
  std::uint64_t mantissa = 0;  // every digit, the point left out
  int fraction_digits = -1;    // after the point; -1 without one
  bool negative = false;
  const char* end = nullptr;   // the comma or bracket after it
};

// The number that the first `run` (0 to 8) bytes at p, all digits, write,
// with a select rather than a branch where the run is empty.
[[gnu::always_inline]] inline std::uint64_t digits_value_or_zero(const char* p, int run) {
  std::uint64_t x = load8(p) - 0x3030303030303030;
  x <<= (8 * (8 - run)) & 63;
  x &= 0 - static_cast<std::uint64_t>(run != 0);
  x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FF;
  x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFF;
  return (x * 10000 + (x >> 32)) & 0x00000000FFFFFFFF;
}

// Whether the digit counts of a number make it a short one: 1 to 7 digits
// before the point, without a needless leading zero (`lead` is the first),
// and, after a point, 1 to 7 digits. Combined without branches.
[[gnu::always_inline]] inline bool short_counts(int whole, char lead, bool point, int fraction) {
  return (whole >= 1) & (whole < 8) & ((lead != '0') | (whole == 1)) & ((!point) | ((fraction >= 1) & (fraction < 8)));
}

// The value of a short number: `whole` digits at `digits` and `fraction` (0
// to 7) more at `after`. The digits make an integer below 10^14, exact in a
// double as is the power of ten, so one correctly rounded quotient (by 1
// when there is no point) is the nearest double, as the general reader takes.
[[gnu::always_inline]] inline double short_value(const char* digits, int whole, const char* after, int fraction,
                                                 bool negative) {
  const auto f = static_cast<std::size_t>(fraction);
  const std::uint64_t mantissa = digits_value(digits, whole) * kPowersOfTen[f] + digits_value_or_zero(after, fraction);
  const double magnitude = static_cast<double>(mantissa) / kExactPowers[f];
  return negative ? -magnitude : magnitude;
}

// Runs read(at) with at least Room bytes readable from `at`: at p itself
// where the text holds them, else on a copy of the rest of the text padded
// with blanks, which end any number or row. `read` answers where it got to
// from `at`, or null; the answer is that place in the text, or null.
template <std::ptrdiff_t Room, class Read>
const char* with_room(const char* p, const char* end, Read read) {
  if (end - p >= Room) return read(p);
  std::array<char, Room> padded;
  padded.fill(' ');
  std::memcpy(padded.data(), p, static_cast<std::size_t>(end - p));
  const char* reached = read(static_cast<const char*>(padded.data()));
  return reached == nullptr ? nullptr : p + (reached - padded.data());
}

// A plain number with at most 7 digits on either side of the point, as most
// prices and sizes are: its value as a double, whether it has a point, where
// it ends and the byte there.
struct ShortNumber {
  double value = 0.0;
  bool point = false;
  const char* end = nullptr;
  char next = 0;
};

// Bytes a short number reads at most, so that its loads stay in the text.
constexpr std::ptrdiff_t kShortRoom = 24;
// Bytes a row of numbers reads at most: its 64, and a word past the last.
constexpr std::ptrdiff_t kRowRoom = 80;

// Reads a short number at p, with at least kShortRoom bytes there, without a
// branch that depends on how many digits there are: such branches are
// mispredicted from one number to the next.
[[gnu::always_inline]] inline bool read_short(const char* p, ShortNumber& out) {
  const bool negative = *p == '-';
  const char* const q = p + (negative ? 1 : 0);
  const int whole = digit_run(q);
  const bool point = q[whole] == '.';
  const int after = digit_run(q + whole + 1);
  if (!short_counts(whole, q[0], point, after)) return false;
  const int fraction = point ? after : 0;
  out.value = short_value(q, whole, q + whole + 1, fraction, negative);
  out.point = point;
  out.end = q + whole + (point ? 1 + fraction : 0);
  out.next = *out.end;
  return true;
}

// A short number without an exponent at p; near the text's end it is read
// from a copy padded with blanks.
bool read_short_token(const char* p, const char* end, ShortNumber& out) {
  out.end = with_room<kShortRoom>(p, end, [&](const char* at) { return read_short(at, out) ? out.end : nullptr; });
  return out.end != nullptr && out.next != 'e' && out.next != 'E';
}

// The value the general reader gives a short number: a float where the text
// has a point, else an integer, but for -0, which only a float holds. The
// integers have at most 7 digits, so the casts are exact.
Value short_number_value(double x, bool point) {
  if (point || (x == 0.0 && std::signbit(x))) return Value(x);
  if (x < 0.0) return Value(static_cast<std::int64_t>(x));
  return Value(static_cast<std::uint64_t>(x));
}

// Bytes a plain number reads at most, so that its loads stay in the text.
constexpr std::ptrdiff_t kPlainRoom = 48;

[[gnu::always_inline]] inline bool read_plain(const char* p, const char* end, PlainNumber& out) {
  if (end - p < kPlainRoom) return false;
  out.negative = *p == '-';
  p += out.negative ? 1 : 0;
  const int whole_digits = digit_run16(p, out.mantissa);
  // A leading zero with digits after it is malformed: the general reader says so.
  if (whole_digits == 0 || whole_digits == 16 || (*p == '0' && whole_digits > 1)) return false;
  p += whole_digits;
  if (*p == '.') {
    std::uint64_t fraction = 0;
    out.fraction_digits = digit_run16(p + 1, fraction);
    if (out.fraction_digits == 0 || out.fraction_digits == 16 || whole_digits + out.fraction_digits > kSafeDigits) {
      return false;
    }
    out.mantissa = out.mantissa * kPowersOfTen[static_cast<std::size_t>(out.fraction_digits)] + fraction;
    p += 1 + out.fraction_digits;
  }
  if (*p != ',' && *p != ']') return false;
  out.end = p;
  return true;
}

// The quotes and brackets among 64 bytes of a text, the first byte in the
// lowest bit: the bytes that decide where a container ends.
struct Marks {
  std::uint64_t quotes = 0;
  std::uint64_t opens = 0;
  std::uint64_t closes = 0;
};

// The marks of the bytes from `i` on, up to 64 of them and the end of the
// text. '[' and ']' differ from '{' and '}' only in the bit 0x20.
Marks marks_at(std::string_view text, std::size_t i) {
  const char* p = text.data() + i;
  Marks m;
#if defined(__SSE2__)
  if (text.size() - i >= 64) {
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    const __m128i fold = _mm_set1_epi8(0x20);
    for (int k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
      const __m128i folded = _mm_or_si128(v, fold);
      auto bits = [&](__m128i hits) {
        return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(hits))) << (16 * k);
      };
      m.quotes |= bits(_mm_cmpeq_epi8(v, quote));
      m.opens |= bits(_mm_cmpeq_epi8(folded, open));
      m.closes |= bits(_mm_cmpeq_epi8(folded, close));
    }
    return m;
  }
#endif
  const std::size_t count = std::min<std::size_t>(64, text.size() - i);
  for (std::size_t k = 0; k < count; ++k) {
    const auto c = static_cast<unsigned char>(p[k]);
    const std::uint64_t bit = std::uint64_t{1} << k;
    if (c == '"') m.quotes |= bit;
    if ((c | 0x20) == '{') m.opens |= bit;
    if ((c | 0x20) == '}') m.closes |= bit;
  }
  return m;
}

// What 64 bytes of a text hold of the marks, counted: whether a quote is
// among them, and how many brackets open and close. That is enough to pass
// a stretch that cannot close the value without placing each mark.
struct Stretch {
  bool quotes = false;
  std::size_t opens = 0;
  std::size_t closes = 0;
};

// The stretch of the 64 bytes at p.
Stretch stretch_at(const char* p) {
  Stretch s;
#if defined(__SSE2__)
  // Each compare gives -1 where it holds; subtracting counts the hits per
  // byte lane (at most 4), and a sum of absolute differences adds the lanes.
  const __m128i fold = _mm_set1_epi8(0x20);
  __m128i quotes = _mm_setzero_si128();
  __m128i opens = _mm_setzero_si128();
  __m128i closes = _mm_setzero_si128();
  for (int k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    const __m128i folded = _mm_or_si128(v, fold);
    quotes = _mm_or_si128(quotes, _mm_cmpeq_epi8(v, _mm_set1_epi8('"')));
    opens = _mm_sub_epi8(opens, _mm_cmpeq_epi8(folded, _mm_set1_epi8('{')));
    closes = _mm_sub_epi8(closes, _mm_cmpeq_epi8(folded, _mm_set1_epi8('}')));
  }
  auto lanes = [](__m128i counts) {
    const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
    return static_cast<std::size_t>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
  };
  s.quotes = _mm_movemask_epi8(quotes) != 0;
  s.opens = lanes(opens);
  s.closes = lanes(closes);
#else
  const Marks m = marks_at(std::string_view(p, 64), 0);
  s.quotes = m.quotes != 0;
  s.opens = static_cast<std::size_t>(std::popcount(m.opens));
  s.closes = static_cast<std::size_t>(std::popcount(m.closes));
#endif
  return s;
}

// Passes the 64-byte stretches from p on, within `left` bytes, that hold no
// quote and close fewer brackets than `depth` has open: none of them can end
// the value, so the depth moves by their counts alone. Answers the bytes
// passed.
std::size_t pass_stretches(const char* p, std::size_t left, std::size_t& depth) {
  std::size_t passed = 0;
  for (; left - passed >= 64; passed += 64) {
    const Stretch s = stretch_at(p + passed);
    if (s.quotes || depth <= s.closes) break;
    depth = depth + s.opens - s.closes;
  }
  return passed;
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

std::optional<std::size_t> find_value_end(std::string_view text, std::size_t at) {
  const char first = text[at];
  if (first == '"') {
    const std::size_t end = string_end(text, at);
    if (end == std::string_view::npos) return std::nullopt;
    return end;
  }
  if (first != '[' && first != '{') {
    std::size_t i = at;
    while (i < text.size() && std::string_view(" \t\n\r,]}").find(text[i]) == std::string_view::npos) ++i;
    return i;
  }
  // The marks of 64 bytes at a time: a stretch without quotes that cannot
  // close the value moves the depth by its counts alone; otherwise the marks
  // are taken in order, and a string is skipped byte by byte, the next 64
  // bytes starting after it.
  std::size_t depth = 0;
  for (std::size_t i = at; i < text.size();) {
    i += pass_stretches(text.data() + i, text.size() - i, depth);
    if (i == text.size()) break;
    const Marks m = marks_at(text, i);
    std::size_t next = i + 64;
    for (std::uint64_t all = m.quotes | m.opens | m.closes; all != 0; all &= all - 1) {
      const auto k = static_cast<std::size_t>(std::countr_zero(all));
      const std::uint64_t bit = std::uint64_t{1} << k;
      if (m.quotes & bit) {
        next = string_end(text, i + k);
        if (next == std::string_view::npos) return std::nullopt;
        break;
      }
      if (m.opens & bit) {
        ++depth;
      } else if (--depth == 0) {
        return i + k + 1;
      }
    }
    i = next;
  }
  return std::nullopt;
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
  Value value;
  NumberFault fault;
  if (lex_number(value, fault)) return value;
  return fault.at_next ? peek_error(fault.message) : error(fault.message);
}

bool Reader::lex_number(Value& out, NumberFault& fault) {
  // The digits are walked with a pointer of its own, so that the position is
  // stored once, on the way out.
  const char* const begin = text_.data();
  const char* const end = begin + text_.size();
  const char* p = begin + index_;
  auto fail = [&](std::string_view message, bool at_next) {
    index_ = static_cast<std::size_t>(p - begin);
    fault = {message, at_next};
    return false;
  };
  auto at_digit = [&] { return p != end && is_digit(static_cast<unsigned char>(*p)); };
  // The mantissa's digits as one integer while they fit, with their count.
  std::uint64_t mantissa = 0;
  int digit_count = 0;
  auto take_digits = [&](int run, std::uint64_t value) {
    digit_count = std::min(digit_count + run, kSafeDigits + 1);
    if (digit_count <= kSafeDigits) mantissa = mantissa * kPowersOfTen[static_cast<std::size_t>(run)] + value;
    p += run;
  };
  auto digits = [&] {
    // Eight bytes at a time while the text holds them, without a branch per
    // digit: the runs of market numbers are short and of varying length.
    if constexpr (kLittleEndian) {
      while (end - p >= 8) {
        const int run = digit_run(p);
        if (run == 0) return;
        take_digits(run, digits_value(p, run));
        if (run < 8) return;
      }
    }
    while (at_digit()) take_digits(1, static_cast<std::uint64_t>(*p - '0'));
  };

  if (ShortNumber n; read_short_token(p, end, n)) {
    out = short_number_value(n.value, n.point);
    index_ = static_cast<std::size_t>(n.end - begin);
    return true;
  }
  const char* const start = p;
  const bool negative = *p == '-';
  if (negative) ++p;
  if (p == end) return fail(syntax::kEofValue, false);
  const char* const int_start = p;
  if (*p == '0') {
    ++p;
    digit_count = 1;
    if (at_digit()) return fail(syntax::kInvalidNumber, true);
  } else if (is_digit(static_cast<unsigned char>(*p))) {
    digits();
  } else {
    ++p;
    return fail(syntax::kInvalidNumber, false);
  }
  const char* const int_end = p;
  bool is_float = false;
  if (p != end && *p == '.') {
    ++p;
    if (!at_digit()) return fail(p != end ? syntax::kInvalidNumber : syntax::kEofValue, true);
    digits();
    is_float = true;
  }
  const char* const mantissa_end = p;
  std::int64_t exponent = 0;
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool exp_negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
      exp_negative = *p == '-';
      ++p;
    }
    if (p == end) return fail(syntax::kEofValue, false);
    if (!is_digit(static_cast<unsigned char>(*p++))) return fail(syntax::kInvalidNumber, false);
    exponent = p[-1] - '0';
    for (; at_digit(); ++p) {
      // Saturates: beyond this the value is zero or out of range anyway.
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (*p - '0');
    }
    if (exp_negative) exponent = -exponent;
    is_float = true;
  }
  index_ = static_cast<std::size_t>(p - begin);

  if (!is_float) {
    std::uint64_t magnitude = mantissa;
    // Past 19 digits the integer may not fit 64 bits; from_chars tells.
    if (digit_count <= kSafeDigits || std::from_chars(int_start, int_end, magnitude).ec == std::errc()) {
      constexpr std::uint64_t kMinMagnitude = std::uint64_t{1} << 63;
      if (!negative) {
        out = Value(magnitude);
      } else if (magnitude != 0 && magnitude <= kMinMagnitude) {
        out = Value(static_cast<std::int64_t>(0 - magnitude));
      } else {
        out = Value(-static_cast<double>(magnitude));
      }
      return true;
    }
  }

  // A double: zero when every digit is zero, else the nearest double, with
  // values too small for a double becoming zero of the same sign and values
  // too large failing.
  const double zero = negative ? -0.0 : 0.0;
  const bool nonzero = digit_count <= kSafeDigits
                           ? mantissa != 0
                           : std::any_of(int_start, mantissa_end, [](char c) { return c >= '1' && c <= '9'; });
  if (!nonzero) {
    out = Value(zero);
    return true;
  }
  // When the digits and the power of ten are both exact doubles, one
  // correctly rounded product or quotient is the nearest double already.
  const std::int64_t fraction_digits = mantissa_end > int_end ? mantissa_end - int_end - 1 : 0;  // after the point
  const std::int64_t scale = exponent - fraction_digits;
  if (digit_count <= kSafeDigits && mantissa <= kExactMantissa && scale >= -22 && scale <= 22) {
    const double m = static_cast<double>(mantissa);
    const double magnitude = scale < 0 ? m / kExactPowers[static_cast<std::size_t>(-scale)]
                                       : m * kExactPowers[static_cast<std::size_t>(scale)];
    out = Value(negative ? -magnitude : magnitude);
    return true;
  }
  double value = 0.0;
  const auto res = std::from_chars(start, p, value);
  if (res.ec == std::errc::result_out_of_range) {
    // The decimal exponent of the leading digit tells overflow from underflow.
    const std::string_view mantissa_text(int_start, static_cast<std::size_t>(mantissa_end - int_start));
    const std::size_t first_nonzero = mantissa_text.find_first_of("123456789");
    const auto point = static_cast<std::size_t>(int_end - int_start);
    const std::int64_t lead_exponent =
        first_nonzero < point ? static_cast<std::int64_t>(point - first_nonzero) - 1
                              : -static_cast<std::int64_t>(first_nonzero - point);
    if (lead_exponent + exponent >= 0) return fail(syntax::kNumberOutOfRange, false);
    out = Value(zero);
    return true;
  }
  if (!std::isfinite(value)) return fail(syntax::kNumberOutOfRange, false);
  out = Value(value);
  return true;
}

namespace {

#if defined(__SSE2__)
// The bytes of a row of numbers among the 64 at p, by what they are, the
// first byte in the lowest bit.
struct RowMarks {
  std::uint64_t commas = 0;
  std::uint64_t closes = 0;
  std::uint64_t points = 0;
  std::uint64_t minus = 0;
  std::uint64_t digits = 0;
};

RowMarks row_marks(const char* p) {
  RowMarks m;
  for (int k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    auto bits = [&](__m128i hits) {
      return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(hits))) << (16 * k);
    };
    m.commas |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8(',')));
    m.closes |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8(']')));
    m.points |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('.')));
    m.minus |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('-')));
    // A digit is a byte whose distance from '0', taken unsigned, is at most 9.
    const __m128i d = _mm_sub_epi8(v, _mm_set1_epi8('0'));
    m.digits |= bits(_mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(9)), d));
  }
  return m;
}
#endif

// The bits of the bytes from s up to e (e - s below 64).
std::uint64_t bytes_between(int s, int e) { return ((std::uint64_t{1} << (e - s)) - 1) << s; }

}  // namespace

int read_plain_row(const char*& p, const char* end, std::int64_t& first, std::span<double> rest,
                   std::size_t least, std::uint64_t* pointed) {
#if defined(__SSE2__)
  if (end - p < kRowRoom || *p != '[') return -1;
  const RowMarks m = row_marks(p);
  if (m.closes == 0) return -1;
  const int close = std::countr_zero(m.closes);
  const std::uint64_t inside = bytes_between(1, close);
  const std::uint64_t commas = m.commas & inside;
  if ((inside & ~(m.digits | commas | m.points | m.minus)) != 0) return -1;
  // Every number's end is known before any is read, so their digits are read
  // side by side rather than each waiting for the one before to end.
  std::uint64_t ends = commas | (std::uint64_t{1} << close);
  int start = 1;
  const int first_end = std::countr_zero(ends);
  ends &= ends - 1;
  {
    // The integer: digits only, at most 15, no needless leading zero.
    const int length = first_end - start;
    if (length < 1 || length > 15 || ((m.points | m.minus) & bytes_between(start, first_end)) != 0 ||
        (p[start] == '0' && length > 1)) {
      return -1;
    }
    const int head = std::min(length, 8);
    const std::uint64_t value = digits_value(p + start, head) * kPowersOfTen[static_cast<std::size_t>(length - head)] +
                                digits_value_or_zero(p + start + head, length - head);
    first = static_cast<std::int64_t>(value);
  }
  start = first_end + 1;
  std::size_t count = 0;
  for (; ends != 0; ++count) {
    if (count == rest.size()) return -1;
    const int number_end = std::countr_zero(ends);
    ends &= ends - 1;
    // A minus sign first or not, 1 to 7 digits, and a point and 1 to 7
    // digits or not: a short number, read as read_short reads it.
    if (number_end == start) return -1;
    const std::uint64_t number = bytes_between(start, number_end);
    const bool negative = p[start] == '-';
    const int digits_start = start + (negative ? 1 : 0);
    const std::uint64_t points = m.points & number;
    const int point = points != 0 ? std::countr_zero(points) : number_end;
    const int whole = point - digits_start;
    const int fraction = points != 0 ? number_end - point - 1 : 0;
    const bool sound = ((m.minus & number) == (negative ? std::uint64_t{1} << start : 0)) &
                       ((points & (points - 1)) == 0) & short_counts(whole, p[digits_start], points != 0, fraction);
    if (!sound) return -1;
    rest[count] = short_value(p + digits_start, whole, p + point + 1, fraction, negative);
    if (pointed != nullptr) *pointed |= static_cast<std::uint64_t>(points != 0) << count;
    start = number_end + 1;
  }
  if (count < least) return -1;
  p += close + 1;
  return static_cast<int>(count);
#else
  return -1;
#endif
}

bool read_plain_double(const char*& p, const char* end, double& out) {
  if (ShortNumber n; end - p >= kPlainRoom && read_short(p, n) && (n.next == ',' || n.next == ']')) {
    out = n.value;
    p = n.end;
    return true;
  }
  PlainNumber n;
  if (!read_plain(p, end, n)) return false;
  double magnitude = 0.0;
  if (n.fraction_digits < 0) {
    magnitude = static_cast<double>(n.mantissa);  // exact: at most 15 digits
  } else if (n.mantissa != 0) {
    // The digits and the power of ten are exact doubles: one correctly
    // rounded quotient, as the general reader takes.
    if (n.mantissa > kExactMantissa) return false;
    magnitude = static_cast<double>(n.mantissa) / kExactPowers[static_cast<std::size_t>(n.fraction_digits)];
  }
  out = n.negative ? -magnitude : magnitude;
  p = n.end;
  return true;
}

bool read_plain_i64(const char*& p, const char* end, std::int64_t& out) {
  PlainNumber n;
  // -0 reads as a float, which no integer field takes.
  if (!read_plain(p, end, n) || n.fraction_digits >= 0 || (n.negative && n.mantissa == 0)) return false;
  const auto magnitude = static_cast<std::int64_t>(n.mantissa);  // below 10^15
  out = n.negative ? -magnitude : magnitude;
  p = n.end;
  return true;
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

bool Reader::read_plain_row_value(Value& out) {
  // Most arrays of market data are rows of short plain numbers, such as a
  // candle: read whole, as "build" reads them. The values are those the
  // steps below would give: a float where the text has a point, else an
  // integer (-0 a float).
  const char* p = text_.data() + index_;
  const std::size_t left = text_.size() - index_;
  if (remaining_depth_ < 2 || left < 3 || !is_digit(static_cast<unsigned char>(p[1]))) return false;
  std::int64_t first = 0;
  std::array<double, 8> rest{};
  std::uint64_t pointed = 0;
  int n = -1;
  const char* reached = with_room<kRowRoom>(p, p + left, [&](const char* at) {
    n = read_plain_row(at, at + kRowRoom, first, rest, 0, &pointed);
    return n < 0 ? nullptr : at;
  });
  if (n < 0) return false;
  std::array<Value, 9> items;
  items[0] = Value(static_cast<std::uint64_t>(first));
  for (int k = 0; k < n; ++k) {
    items[static_cast<std::size_t>(k) + 1] = short_number_value(rest[static_cast<std::size_t>(k)], (pointed >> k) & 1);
  }
  index_ = static_cast<std::size_t>(reached - text_.data());
  out = Value::array(arena_.copy(std::span<const Value>(items.data(), static_cast<std::size_t>(n) + 1)));
  return true;
}

Result<Value, Error> Reader::read_array(Members members) {
  if (Value row; read_plain_row_value(row)) return row;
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
