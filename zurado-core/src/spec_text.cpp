// The constructor's spec reader. It examines the text as it goes, in written
// order, so the first problem in the text is the one reported, and it places
// every failure at the byte where the examination stopped.

#include <algorithm>

#include "json_reader.hpp"
#include "json_shape.hpp"
#include "spec.hpp"
#include "spec_reading.hpp"

namespace zk {
namespace {

using json::Error;
using json::Reader;
using json::Value;
using Status = Reader::Status;
namespace syntax = json::syntax;
using namespace spec_reading;

// Holds one Reader over the whole text; read() starts at its beginning, and every step below
// consumes from the reader's current position.
class SpecText {
 public:
  explicit SpecText(std::string_view text) : r_(text) {}

  // Opens the spec as an object or array. The closing bracket is checked even when a member
  // failed, and that member's failure is reported first, placed by fixed. end_document then
  // refuses any text after the spec.
  Result<ZuradoSpec, Error> read() {
    ZuradoSpec spec;
    const auto c = r_.skip_blanks();
    if (!c) return r_.peek_error(syntax::kEofValue);
    if (*c != '{' && *c != '[') return r_.invalid_type(kSpecName);
    if (auto e = r_.enter()) return *e;
    const Status failure = *c == '{' ? members(spec) : items(spec);
    r_.leave();
    const Status end = *c == '{' ? r_.end_object() : r_.end_array();
    if (failure) return r_.fixed(*failure);
    if (end) return *end;
    if (auto e = r_.end_document()) return *e;
    return spec;
  }

 private:
  Status members(ZuradoSpec& spec) {
    // Indexed like kSpecMembers; the first kRequiredSpecMembers entries (features, symbols) must
    // be seen.
    std::array<bool, kSpecMembers.size()> seen{};
    bool first = true;
    while (true) {
      std::string_view key;
      auto more = r_.next_member(first, key);
      if (!more) return more.error();
      if (!*more) break;
      const auto known = std::ranges::find(kSpecMembers, key);
      // An unknown member's value is read in full and dropped, so that reading can go on after it.
      if (known == kSpecMembers.end()) {
        if (auto e = r_.colon()) return e;
        auto ignored = r_.read_value(json::Members::AsWritten);
        if (!ignored) return ignored.error();
        continue;
      }
      const auto index = static_cast<std::size_t>(known - kSpecMembers.begin());
      // A repeated known member is refused when its key is met, before its value is read.
      if (seen[index]) return json::duplicate_field(key);
      seen[index] = true;
      if (auto e = r_.colon()) return e;
      if (auto e = member(index, spec)) return e;
    }
    for (std::size_t i = 0; i < kRequiredSpecMembers; ++i) {
      if (!seen[i]) return json::missing_field(kSpecMembers[i]);
    }
    return std::nullopt;
  }

  Status items(ZuradoSpec& spec) {
    bool first = true;
    // At most six elements are asked for; anything after the sixth is left to the closing check in
    // read.
    for (std::size_t i = 0; i < kSpecMembers.size(); ++i) {
      auto more = r_.next_element(first);
      if (!more) return more.error();
      if (!*more) {
        // For example, an array holding only the features list fails with length 1. Arrays of two
        // to six elements pass, and the missing members keep ZuradoSpec's defaults.
        if (i < kRequiredSpecMembers) return json::invalid_length(i, kSpecCount);
        break;
      }
      if (auto e = member(i, spec)) return e;
    }
    return std::nullopt;
  }

  // The index follows kSpecMembers: 0 features, 1 symbols, 2 normalize, 3 metric, 4 seed; default
  // covers 5, timeframe.
  Status member(std::size_t index, ZuradoSpec& spec) {
    switch (index) {
      case 0: return sequence([&] { return feature(spec.features); });
      case 1:
        return sequence([&] {
          std::string symbol;
          if (auto e = string(symbol)) return e;
          spec.symbols.push_back(std::move(symbol));
          return Status();
        });
      case 2: return unit_enum(kNormalizeNames, spec.normalize);
      case 3: return unit_enum(kMetricNames, spec.metric);
      case 4: return seed(spec.seed);
      default: return timeframe(spec.timeframe);
    }
  }

  // An array whose elements `element` reads. A failure without a position
  // (a feature's members are judged after the whole feature was read) is
  // placed where the array's separator or end has been read.
  template <class Element>
  Status sequence(Element&& element) {
    const auto c = r_.skip_blanks();
    if (!c) return r_.peek_error(syntax::kEofValue);
    if (*c != '[') return r_.invalid_type("a sequence");
    if (auto e = r_.enter()) return e;
    Status failure;
    bool first = true;
    while (true) {
      auto more = r_.next_element(first);
      if (!more) {
        failure = more.error();
        break;
      }
      if (!*more) break;
      // An element's failure stops the loop, but leave and end_array still run, so that the
      // failure can be placed where reading stopped.
      if ((failure = element())) break;
    }
    r_.leave();
    const Status end = r_.end_array();
    if (failure) return r_.fixed(*failure);
    return end;
  }

  Status string(std::string& out) {
    const auto c = r_.skip_blanks();
    if (!c) return r_.peek_error(syntax::kEofValue);
    if (*c != '"') return r_.invalid_type("a string");
    r_.take();
    return r_.read_string(out);
  }

  // A name among `names`, given as a string.
  Result<std::size_t, Error> identifier(std::span<const std::string_view> names) {
    const auto c = r_.skip_blanks();
    if (!c) return r_.peek_error(syntax::kEofValue);
    if (*c != '"') return r_.invalid_type(kIdentifier);
    r_.take();
    std::string name;
    if (auto e = r_.read_string(name)) return *e;
    const auto it = std::ranges::find(names, name);
    // fixed gives the unknown name the position just past the string that was read.
    if (it == names.end()) return r_.fixed(json::unknown_variant(name, names));
    return static_cast<std::size_t>(it - names.begin());
  }

  // `normalize` and `metric`: a name, or {"name": null}. Anything else is
  // taken as no value at all.
  template <class Enum>
  Status unit_enum(std::span<const std::string_view> names, Enum& out) {
    const auto c = r_.skip_blanks();
    if (!c) return r_.peek_error(syntax::kEofValue);
    if (*c == '"') {
      auto index = identifier(names);
      if (!index) return index.error();
      out = static_cast<Enum>(*index);
      return std::nullopt;
    }
    // Only the first byte decides: for example, 3 or null here gives an expected-value error.
    if (*c != '{') return r_.peek_error(syntax::kExpectedValue);
    if (auto e = r_.enter()) return e;
    auto index = identifier(names);
    if (!index) return index.error();
    if (auto e = r_.colon()) return e;
    const auto u = r_.skip_blanks();
    if (!u) return r_.peek_error(syntax::kEofValue);
    // Only a value that starts with 'n' is read as the unit; any other first byte is a type error.
    if (*u != 'n') return r_.invalid_type("unit");
    auto unit = r_.read_value(json::Members::AsWritten);
    if (!unit) return unit.error();
    // Exactly one member is allowed: after its value the next byte must be '}', so {"cosine":
    // null, "x": 1} fails at the comma.
    r_.leave();
    const auto end = r_.skip_blanks();
    if (!end) return r_.error(syntax::kEofObject);
    if (*end != '}') return r_.error(syntax::kExpectedValue);
    r_.take();
    out = static_cast<Enum>(*index);
    return std::nullopt;
  }

  Status seed(std::uint64_t& out) {
    const auto c = r_.skip_blanks();
    if (!c) return r_.peek_error(syntax::kEofValue);
    // A minus sign passes this check so the number can be read whole; -1 is then refused as an
    // invalid u64 value, and 1.5 as the wrong type.
    if (*c != '-' && !(*c >= '0' && *c <= '9')) return r_.invalid_type("u64");
    auto number = r_.read_number();
    if (!number) return number.error();
    switch (number->kind()) {
      case Value::Kind::UInt: out = number->as_uint(); return std::nullopt;
      case Value::Kind::Int: return r_.fixed(json::invalid_value(json::describe(*number), "u64"));
      default: return r_.fixed(json::invalid_type(*number, "u64"));
    }
  }

  Status timeframe(std::optional<std::string>& out) {
    const auto c = r_.skip_blanks();
    // Null is tried before a string. Empty input falls through to string, which reports end of
    // input.
    if (c && *c == 'n') {
      auto null = r_.read_value(json::Members::AsWritten);
      if (!null) return null.error();
      out.reset();
      return std::nullopt;
    }
    std::string s;
    if (auto e = string(s)) return e;
    out = std::move(s);
    return std::nullopt;
  }

  // First pass: the tag is taken out and judged when met, every other member
  // is held as written; second pass: the variant judges the held members.
  Status feature(std::vector<Feature>& features) {
    const auto c = r_.skip_blanks();
    if (!c) return r_.peek_error(syntax::kEofValue);
    if (*c != '{' && *c != '[') return r_.invalid_type(kFeatureName);
    if (auto e = r_.enter()) return e;
    FeatureTag tag{};
    std::vector<json::Member> members;
    std::vector<Value> items;
    // The tag is parsed and judged in the first pass. `tag` starts as Indicator, but a missing tag
    // is reported, so that default is never used.
    const Status failure = *c == '{' ? tagged_members(tag, members) : tagged_items(tag, items);
    r_.leave();
    const Status end = *c == '{' ? r_.end_object() : r_.end_array();
    // Syntax and tag failures are placed here. An error from the second pass returns without a
    // position, and sequence places it after the feature.
    if (failure) return r_.fixed(*failure);
    if (end) return end;
    auto made = *c == '{' ? feature_from_members(tag, members) : feature_from_items(tag, items);
    if (!made) return std::move(made).error();
    features.push_back(std::move(made).value());
    return std::nullopt;
  }

  Status tagged_members(FeatureTag& tag, std::vector<json::Member>& members) {
    bool have_tag = false;
    bool first = true;
    while (true) {
      std::string_view key;
      auto more = r_.next_member(first, key);
      if (!more) return more.error();
      if (!*more) break;
      if (key == kTagMember) {
        // A second "kind" is refused as soon as its key is met.
        if (have_tag) return json::duplicate_field(kTagMember);
        if (auto e = r_.colon()) return e;
        auto index = identifier(kFeatureTags);
        if (!index) return index.error();
        tag = static_cast<FeatureTag>(*index);
        have_tag = true;
        continue;
      }
      if (auto e = r_.colon()) return e;
      auto value = r_.read_value(json::Members::AsWritten);
      if (!value) return value.error();
      members.push_back(json::Member{key, *value});
    }
    if (!have_tag) return json::missing_field(kTagMember);
    return std::nullopt;
  }

  Status tagged_items(FeatureTag& tag, std::vector<Value>& items) {
    bool first = true;
    auto more = r_.next_element(first);
    if (!more) return more.error();
    // An empty array has no tag, so it is reported as a missing "kind".
    if (!*more) return json::missing_field(kTagMember);
    auto index = identifier(kFeatureTags);
    if (!index) return index.error();
    tag = static_cast<FeatureTag>(*index);
    while (true) {
      more = r_.next_element(first);
      if (!more) return more.error();
      // The values after the tag are held in order for feature_from_items.
      if (!*more) return std::nullopt;
      auto value = r_.read_value(json::Members::AsWritten);
      if (!value) return value.error();
      items.push_back(*value);
    }
  }

  Reader r_;
};

}  // namespace

Result<ZuradoSpec, ZuradoError> read_spec_text(std::string_view text) {
  auto spec = SpecText(text).read();
  // The text goes along with the error so that the failure's position can be related to the input.
  if (!spec) return ZuradoError::parse(spec.error(), text);
  return std::move(spec).value();
}

}  // namespace zk
