/*
 * Turns feature members or items, already held by either spec reader, into Feature values; it also
 * builds feature labels and checks the rules a spec must meet beyond its form. The two feature
 * builders report duplicates, missing members and wrong lengths without positions. feature_label
 * and base_label name each feature. validate_spec uses the full labels to refuse duplicate
 * features and has build_indicator try each indicator, so an unknown kind or bad parameters fail
 * at validation. price_of picks one candle value by PriceField.
 */
#include "spec.hpp"

#include <set>

#include "factory.hpp"
#include "json_shape.hpp"
#include "spec_reading.hpp"
#include "text.hpp"

namespace zk {
namespace spec_reading {
namespace {

using json::Error;
using json::Value;

Result<std::string, Error> string_of(const Value& v) {
  if (v.kind() != Value::Kind::String) return json::invalid_type(v, "a string");
  return std::string(v.as_string());
}

// Null gives an empty optional; anything else must be a string.
Result<std::optional<std::string>, Error> optional_string_of(const Value& v) {
  if (v.is_null()) return std::optional<std::string>();
  auto s = string_of(v);
  if (!s) return std::move(s).error();
  return std::optional<std::string>(std::move(s).value());
}

// Every element must be a number; the first one that is not ends the read with its type error.
Result<std::vector<double>, Error> params_of(const Value& v) {
  if (v.kind() != Value::Kind::Array) return json::invalid_type(v, "a sequence");
  std::vector<double> params;
  params.reserve(v.as_array().size());
  for (const Value& p : v.as_array()) {
    if (!p.is_number()) return json::invalid_type(p, "f64");
    params.push_back(p.number());
  }
  return params;
}

Result<PriceField, Error> price_field_of(const Value& v) {
  // An empty object passes as the unit value here (and only here).
  auto index = json::read_unit_variant(v, kPriceFieldNames, true);
  if (!index) return std::move(index).error();
  return static_cast<PriceField>(*index);
}

}  // namespace

Result<Feature, Error> feature_from_members(FeatureTag tag, std::span<const json::Member> members) {
  // A price feature looks only at "field"; any other member, including "name" or "params", is
  // ignored.
  if (tag == FeatureTag::Price) {
    std::optional<PriceField> field;
    for (const json::Member& m : members) {
      if (m.name != "field") continue;
      if (field) return json::duplicate_field("field");
      auto f = price_field_of(m.value);
      if (!f) return std::move(f).error();
      field = *f;
    }
    if (!field) return json::missing_field("field");
    return Feature(PriceFeature{*field});
  }
  std::optional<std::string> name;
  std::optional<std::vector<double>> params;
  // The outer optional tells whether "field" appeared at all, so that a repeat can be refused. An
  // absent field and a null field both end as no field.
  std::optional<std::optional<std::string>> field;
  for (const json::Member& m : members) {
    if (m.name == "name") {
      if (name) return json::duplicate_field("name");
      auto s = string_of(m.value);
      if (!s) return std::move(s).error();
      name = std::move(s).value();
    } else if (m.name == "params") {
      if (params) return json::duplicate_field("params");
      auto p = params_of(m.value);
      if (!p) return std::move(p).error();
      params = std::move(p).value();
    } else if (m.name == "field") {
      if (field) return json::duplicate_field("field");
      auto f = optional_string_of(m.value);
      if (!f) return std::move(f).error();
      field = std::move(f).value();
    }
  }
  if (!name) return json::missing_field("name");
  // Missing params become an empty list, so the label reads "Name()".
  return Feature(IndicatorFeature{std::move(*name), params ? std::move(*params) : std::vector<double>{},
                                  field ? std::move(*field) : std::nullopt});
}

Result<Feature, Error> feature_from_items(FeatureTag tag, std::span<const Value> items) {
  if (tag == FeatureTag::Price) {
    // The first value is judged before the count, so a bad field name in a two-item array reports
    // the name, not the length.
    if (items.empty()) return json::invalid_length(0, "struct variant Feature::Price with 1 element");
    auto f = price_field_of(items[0]);
    if (!f) return std::move(f).error();
    if (items.size() > 1) return json::invalid_length(items.size(), "1 element in sequence");
    return Feature(PriceFeature{*f});
  }
  // Only the name is required; params and field follow by position. For example, the items "Sma",
  // [14] give Sma with parameter 14 and no field.
  if (items.empty()) return json::invalid_length(0, "struct variant Feature::Indicator with 3 elements");
  IndicatorFeature feature;
  auto name = string_of(items[0]);
  if (!name) return std::move(name).error();
  feature.name = std::move(name).value();
  if (items.size() > 1) {
    auto p = params_of(items[1]);
    if (!p) return std::move(p).error();
    feature.params = std::move(p).value();
  }
  if (items.size() > 2) {
    auto f = optional_string_of(items[2]);
    if (!f) return std::move(f).error();
    feature.field = std::move(f).value();
  }
  // The length is checked last, so errors in the first three items are reported before an overlong
  // array.
  if (items.size() > 3) return json::invalid_length(items.size(), "3 elements in sequence");
  return Feature(std::move(feature));
}

}  // namespace spec_reading

std::string base_label(const IndicatorFeature& feature) {
  std::string label = feature.name;
  label += '(';
  for (std::size_t i = 0; i < feature.params.size(); ++i) {
    if (i > 0) label += ',';
    // For example, name Sma with params {14, 2.5} gives "Sma(14,2.5)".
    append_plain_decimal(label, feature.params[i]);
  }
  label += ')';
  return label;
}

std::string feature_label(const Feature& feature) {
  if (const auto* price = std::get_if<PriceFeature>(&feature)) {
    // kPriceFieldNames is indexed by the enum value, so its order must match PriceField.
    return fill("price.{}", {kPriceFieldNames[static_cast<std::size_t>(price->field)]});
  }
  const auto& indicator = std::get<IndicatorFeature>(feature);
  std::string label = base_label(indicator);
  if (indicator.field) {
    label += '.';
    label += *indicator.field;
  }
  return label;
}

std::optional<ZuradoError> validate_spec(const ZuradoSpec& spec) {
  if (spec.features.empty()) return ZuradoError::bad_spec("features must not be empty");
  if (spec.symbols.empty()) return ZuradoError::bad_spec("symbols must not be empty");
  // std::less<> allows lookups without building a second string.
  std::set<std::string, std::less<>> labels;
  for (const Feature& feature : spec.features) {
    std::string label = feature_label(feature);
    // Features with equal full labels are refused. Sma(14) and Sma(14).upper differ and may both
    // appear, but Sma(14).upper twice fails.
    if (labels.contains(label)) return ZuradoError::bad_spec(fill("duplicate feature: {}", {label}));
    labels.insert(std::move(label));
    if (const auto* indicator = std::get_if<IndicatorFeature>(&feature)) {
      // Only whether building succeeds matters here; the factory's error text goes into the
      // unknown-indicator error.
      const auto built = build_indicator(indicator->name, indicator->params);
      if (!built) return ZuradoError::unknown_indicator(indicator->name, built.error().text());
    }
  }
  // The views point into spec.symbols, which outlives this set.
  std::set<std::string_view> symbols;
  for (const std::string& symbol : spec.symbols) {
    if (!symbols.insert(symbol).second) return ZuradoError::bad_spec(fill("duplicate symbol: {}", {symbol}));
  }
  return std::nullopt;
}

double price_of(const Candle& candle, PriceField field) {
  switch (field) {
    case PriceField::Open: return candle.open;
    case PriceField::High: return candle.high;
    case PriceField::Low: return candle.low;
    case PriceField::Close: return candle.close;
    case PriceField::Volume: return candle.volume;
  }
  // Reached only for a value outside the enum; such a value falls back to the close price.
  return candle.close;
}

}  // namespace zk
