// "set_spec"'s reader: the spec taken from the command's tree of values, whose
// objects hold their members in name order with the last of repeated members,
// so members are examined in name order and no repetition is ever seen.

#include <algorithm>

#include "json_shape.hpp"
#include "spec.hpp"
#include "spec_reading.hpp"

namespace zk {
namespace {

using json::Error;
using json::Value;
using Status = std::optional<Error>;
using namespace spec_reading;

// Appends one Feature read from either form: an object holds its tag under kTagMember, and an
// array holds the tag first with the rest as the feature's items. Tag strings are matched against
// kFeatureTags, and a tag's position there becomes its FeatureTag value.
Status read_feature(const Value& v, std::vector<Feature>& out) {
  // The initial error is the answer for any value that is neither an object nor an array, since
  // neither branch below then replaces it.
  Result<Feature, Error> made = json::invalid_type(v, kFeatureName);
  auto tag_of = [](const Value& t) -> Result<FeatureTag, Error> {
    if (t.kind() != Value::Kind::String) return json::invalid_type(t, kIdentifier);
    const auto it = std::ranges::find(kFeatureTags, t.as_string());
    if (it == kFeatureTags.end()) return json::unknown_variant(t.as_string(), kFeatureTags);
    return static_cast<FeatureTag>(it - kFeatureTags.begin());
  };
  if (v.kind() == Value::Kind::Object) {
    const Value* tag_value = v.find(kTagMember);
    if (tag_value == nullptr) return json::missing_field(kTagMember);
    auto tag = tag_of(*tag_value);
    if (!tag) return tag.error();
    made = feature_from_members(*tag, v.as_object());
  } else if (v.kind() == Value::Kind::Array) {
    const auto& items = v.as_array();
    // An empty array has no tag, so it is reported as the missing tag member, the same way an
    // object lacking it is.
    if (items.empty()) return json::missing_field(kTagMember);
    auto tag = tag_of(items.front());
    if (!tag) return tag.error();
    // The tag is consumed, so the feature's own items start at the second element.
    made = feature_from_items(*tag, std::span(items).subspan(1));
  }
  if (!made) return std::move(made).error();
  out.push_back(std::move(made).value());
  return std::nullopt;
}

template <class Element>
Status read_sequence(const Value& v, Element&& element) {
  if (v.kind() != Value::Kind::Array) return json::invalid_type(v, "a sequence");
  for (const Value& item : v.as_array()) {
    if (auto e = element(item)) return e;
  }
  return std::nullopt;
}

// The index is a position in kSpecMembers: 0 features, 1 symbols, 2 normalize, 3 metric, 4 seed,
// and any other index is the timeframe. Each case writes only its own field of `spec`, and the
// first failing element stops the read.
Status read_member(std::size_t index, const Value& v, ZuradoSpec& spec) {
  switch (index) {
    case 0: return read_sequence(v, [&](const Value& f) { return read_feature(f, spec.features); });
    case 1:
      return read_sequence(v, [&](const Value& s) -> Status {
        if (s.kind() != Value::Kind::String) return json::invalid_type(s, "a string");
        spec.symbols.emplace_back(s.as_string());
        return std::nullopt;
      });
    case 2:
    case 3: {
      // Normalize and metric share one reader and differ only in the name table, and the matched
      // position is cast to the enum.
      auto index_of = json::read_unit_variant(v, index == 2 ? std::span(kNormalizeNames) : std::span(kMetricNames),
                                              false);
      if (!index_of) return index_of.error();
      if (index == 2) spec.normalize = static_cast<Normalize>(*index_of);
      else spec.metric = static_cast<Metric>(*index_of);
      return std::nullopt;
    }
    case 4:
      switch (v.kind()) {
        case Value::Kind::UInt: spec.seed = v.as_uint(); return std::nullopt;
        // A negative integer is a valid number but out of range for u64, so it gets invalid_value
        // rather than invalid_type.
        case Value::Kind::Int: return json::invalid_value(json::describe(v), "u64");
        default: return json::invalid_type(v, "u64");
      }
    default:
      // Null clears the timeframe, a string sets it, and anything else is refused.
      if (v.is_null()) {
        spec.timeframe.reset();
      } else if (v.kind() == Value::Kind::String) {
        spec.timeframe = v.as_string();
      } else {
        return json::invalid_type(v, "a string");
      }
      return std::nullopt;
  }
}

Result<ZuradoSpec, Error> read_spec(const Value& v) {
  ZuradoSpec spec;
  if (v.kind() == Value::Kind::Object) {
    // Only the first kRequiredSpecMembers entries of kSpecMembers must appear, and unknown member
    // names are skipped without error.
    std::array<bool, kSpecMembers.size()> seen{};
    for (const json::Member& m : v.as_object()) {
      const auto known = std::ranges::find(kSpecMembers, m.name);
      if (known == kSpecMembers.end()) continue;
      const auto index = static_cast<std::size_t>(known - kSpecMembers.begin());
      seen[index] = true;
      if (auto e = read_member(index, m.value, spec)) return *e;
    }
    for (std::size_t i = 0; i < kRequiredSpecMembers; ++i) {
      if (!seen[i]) return json::missing_field(kSpecMembers[i]);
    }
    return spec;
  }
  if (v.kind() == Value::Kind::Array) {
    const auto& items = v.as_array();
    // Elements are read by position before the length is checked, so with 7 items the first 6 are
    // read and any error among them is returned before the length error.
    for (std::size_t i = 0; i < kSpecMembers.size() && i < items.size(); ++i) {
      if (auto e = read_member(i, items[i], spec)) return *e;
    }
    if (items.size() < kRequiredSpecMembers) return json::invalid_length(items.size(), kSpecCount);
    if (items.size() > kSpecMembers.size()) return json::invalid_length(items.size(), "fewer elements in array");
    return spec;
  }
  return json::invalid_type(v, kSpecName);
}

}  // namespace

Result<ZuradoSpec, ZuradoError> read_spec_value(const json::Value& command) {
  // A command without "spec" fails as missing, and errors from reading the spec are wrapped as
  // parse errors.
  const Value* v = command.find("spec");
  if (v == nullptr) return ZuradoError::missing("spec");
  auto spec = read_spec(*v);
  if (!spec) return ZuradoError::parse(spec.error());
  return std::move(spec).value();
}

}  // namespace zk
