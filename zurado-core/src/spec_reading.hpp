#pragma once

// What the two spec readers share: the names they match and the second pass
// over a feature, which examines the members held from the first.

#include <array>
#include <span>
#include <string_view>

#include "json_reader.hpp"
#include "json_value.hpp"
#include "spec.hpp"

namespace zk::spec_reading {

enum class FeatureTag : std::uint8_t { Indicator, Price };
inline constexpr std::array<std::string_view, 2> kFeatureTags{"indicator", "price"};
inline constexpr std::string_view kTagMember = "kind";

// The members in declaration order, which is also the array form's order.
inline constexpr std::array<std::string_view, 6> kSpecMembers{"features", "symbols", "normalize",
                                                              "metric", "seed", "timeframe"};
inline constexpr std::size_t kRequiredSpecMembers = 2;
inline constexpr std::string_view kSpecName = "struct ZuradoSpec";
inline constexpr std::string_view kSpecCount = "struct ZuradoSpec with 6 elements";
inline constexpr std::string_view kFeatureName = "internally tagged enum Feature";
inline constexpr std::string_view kIdentifier = "variant identifier";

// A feature given as an object (its members, the tag among them or not) or as
// an array (the values after the tag).
Result<Feature, json::Error> feature_from_members(FeatureTag tag, std::span<const json::Member> members);
Result<Feature, json::Error> feature_from_items(FeatureTag tag, std::span<const json::Value> items);

}  // namespace zk::spec_reading
