#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "json_value.hpp"
#include "result.hpp"

namespace zk::json {

// A reading failure: the message, and for failures met while reading text the
// byte it names, kept as the count of bytes up to and including that byte (0
// for an empty text). Shape failures made while reading an already parsed
// value carry no position.
struct Error {
  static constexpr std::size_t kNoPosition = static_cast<std::size_t>(-1);

  std::string message;
  std::size_t end = kNoPosition;

  bool has_position() const { return end != kNoPosition; }
};

// " at line {} column {}" for the byte that `end` names: the line is one more
// than the line feeds before that byte, the column counts bytes from the start
// of its line up to and including it.
std::string position_suffix(std::string_view text, std::size_t end);

// The syntax messages of the reader.
namespace syntax {
inline constexpr std::string_view kEofValue = "EOF while parsing a value";
inline constexpr std::string_view kEofList = "EOF while parsing a list";
inline constexpr std::string_view kEofObject = "EOF while parsing an object";
inline constexpr std::string_view kEofString = "EOF while parsing a string";
inline constexpr std::string_view kExpectedValue = "expected value";
inline constexpr std::string_view kExpectedIdent = "expected ident";
inline constexpr std::string_view kExpectedColon = "expected `:`";
inline constexpr std::string_view kExpectedListEnd = "expected `,` or `]`";
inline constexpr std::string_view kExpectedObjectEnd = "expected `,` or `}`";
inline constexpr std::string_view kKeyMustBeString = "key must be a string";
inline constexpr std::string_view kTrailingComma = "trailing comma";
inline constexpr std::string_view kTrailingCharacters = "trailing characters";
inline constexpr std::string_view kInvalidNumber = "invalid number";
inline constexpr std::string_view kNumberOutOfRange = "number out of range";
inline constexpr std::string_view kInvalidEscape = "invalid escape";
inline constexpr std::string_view kEndOfHexEscape = "unexpected end of hex escape";
inline constexpr std::string_view kLoneSurrogate = "lone leading surrogate in hex escape";
inline constexpr std::string_view kControlCharacter =
    "control character (\\u0000-\\u001F) found while parsing a string";
inline constexpr std::string_view kRecursionLimit = "recursion limit exceeded";
}  // namespace syntax

// How a parsed object holds its members: ordered by name with the last of a
// repeated member kept (commands), or as written with repeats kept (the
// members of a spec feature, examined later in written order).
enum class Members : std::uint8_t { ByName, AsWritten };

// A pull reader over one JSON text. Besides whole values it offers the steps a
// typed reader needs to examine a document in written order and stop at the
// first problem. Each step reports where it stopped with the position rule of
// `Error`: `error` names the last byte taken in, `peek_error` the next one.
// Nesting is counted before a container is entered, so deep input fails with
// "recursion limit exceeded" instead of exhausting the stack.
//
// The values it reads live in its arena (and, for strings without escapes,
// in the text): they stay valid while the reader does, or the document its
// arena went to.
class Reader {
 public:
  using Status = std::optional<Error>;

  explicit Reader(std::string_view text) : text_(text) { reserve(); }
  // A reader that takes up a text where another left off: at byte `at`, with
  // `depth_left` levels of nesting still allowed there. It reads and fails
  // exactly as the reader that stopped there would have gone on to.
  Reader(std::string_view text, std::size_t at, int depth_left)
      : text_(text), index_(at), remaining_depth_(depth_left) {
    reserve();
  }

  std::string_view text() const { return text_; }
  std::size_t position() const { return index_; }
  int depth_left() const { return remaining_depth_; }
  void seek(std::size_t at) { index_ = at; }

  // Skips blanks and returns the next byte without taking it in.
  std::optional<unsigned char> skip_blanks() {
    while (index_ < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[index_]);
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return c;
      ++index_;
    }
    return std::nullopt;
  }
  void take() { ++index_; }

  Error error(std::string_view message) const { return {std::string(message), index_}; }
  Error peek_error(std::string_view message) const;
  // Gives a failure that carries no position the position reached now.
  Error fixed(Error e) const;

  // Containers: `enter` takes the opening bracket (after the nesting check),
  // `leave` gives the level back.
  Status enter();
  void leave() { ++remaining_depth_; }
  // Whether another element follows in an array; `first` tracks the first.
  Result<bool, Error> next_element(bool& first);
  // Whether another member follows in an object; when one does, its name is
  // read into `name`.
  Result<bool, Error> next_member(bool& first, std::string_view& name);
  Status colon();
  // After an array's or object's content: the closing bracket, else the
  // failure the text shows there.
  Status end_array();
  Status end_object();
  // After the whole document: only blanks may follow.
  Status end_document();

  // A string's content after its opening quote.
  Status read_string(std::string& out);
  Result<std::string_view, Error> read_string();
  // A number, its first byte (a minus sign or a digit) next.
  Result<Value, Error> read_number();
  // The same for readers that need no message: false where it fails, with
  // the failure's message and whether it names the byte after the position.
  struct NumberFault {
    std::string_view message;
    bool at_next = false;
  };
  bool lex_number(Value& out, NumberFault& fault);
  // One whole value of any kind.
  Result<Value, Error> read_value(Members members);
  // The failure for a value of the wrong type at this point: the value is read
  // (scalars) or only seen (containers) and described.
  Error invalid_type(std::string_view expected);

  // The storage of the values read so far, for a document to keep.
  Arena take_arena() { return std::move(arena_); }

 private:
  // Room for the containers of a command at once, rather than a few
  // allocations as they grow.
  void reserve() {
    items_.reserve(16);
    members_.reserve(16);
  }
  Status read_ident(std::string_view rest);
  Status read_escape(std::string& out);
  Result<std::uint16_t, Error> read_hex4();
  Result<Value, Error> read_array(Members members);
  // An array that is a row of plain numbers, read whole; false, with nothing
  // taken, for any other.
  bool read_plain_row_value(Value& out);
  Result<Value, Error> read_object(Members members);

  std::string_view text_;
  std::size_t index_ = 0;
  int remaining_depth_ = 128;
  Arena arena_;
  // The items and members of the containers still open, innermost last; a
  // container's share moves to the arena, in one piece, when it closes.
  std::vector<Value> items_;
  std::vector<Member> members_;
  std::string unescaped_;
};

// The command text as one value: objects by name, the last repeated member
// kept; nothing but blanks after it.
Result<Document, Error> parse(std::string_view text);

// Orders an object's members by name, keeping the last of repeated names;
// answers how many are kept, at the front.
std::size_t order_by_name(std::span<Member> members);

// A number written plainly, as market data writes it (a minus sign or not,
// digits without a needless leading zero, a point and digits or not, at most
// 15 digits on either side of the point and 19 in all, then a comma or `]`),
// read at p, which moves to the comma or bracket. The value is exactly what
// reading it as a JSON value and taking it as a double, or as a 64-bit
// integer, gives. Anything else answers false with p left as it was, for the
// general reader to take: an exponent, blanks, more digits, a float where an
// integer is asked, or fewer than 48 bytes left in the text.
bool read_plain_double(const char*& p, const char* end, double& out);
bool read_plain_i64(const char*& p, const char* end, std::int64_t& out);

// A row of plain numbers, `[i,x,...]` with nothing else between its
// brackets: first an integer of at most 15 digits without a sign, then at
// least `least` and at most rest.size() numbers with at most 7 digits on
// either side of an optional point, each read as read_plain_double reads it,
// into rest. Answers how many went into rest, with p moved past the row; -1,
// with p left where it was, for any other row (the numbers' own readers then
// take it) or fewer than 80 bytes left in the text. Where `pointed` is given,
// bit k is set in it when the k-th number of rest is written with a point.
int read_plain_row(const char*& p, const char* end, std::int64_t& first, std::span<double> rest,
                   std::size_t least, std::uint64_t* pointed = nullptr);

// Where the value that starts at `at` (its first byte, not a blank) would
// end if it is well formed, found from its brackets and quotes alone: the
// byte after a container's closing bracket or a string's closing quote, or
// for any other value the first blank, comma or closing bracket. Nothing
// else is checked, so a malformed value may end elsewhere or nowhere: the
// answer is empty when the text ends inside a container or string.
std::optional<std::size_t> find_value_end(std::string_view text, std::size_t at);

}  // namespace zk::json
