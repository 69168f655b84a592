#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine_error.hpp"
#include "json_value.hpp"
#include "records.hpp"
#include "result.hpp"

namespace zk {

enum class PriceField : std::uint8_t { Open, High, Low, Close, Volume };
enum class Normalize : std::uint8_t { ZScore, MinMax };
enum class Metric : std::uint8_t { Cosine, Euclid };

inline constexpr std::array<std::string_view, 5> kPriceFieldNames{"open", "high", "low", "close", "volume"};
inline constexpr std::array<std::string_view, 2> kNormalizeNames{"z_score", "min_max"};
inline constexpr std::array<std::string_view, 2> kMetricNames{"cosine", "euclid"};

// An indicator chosen by kind name with its positional parameters; `field`
// names one of its outputs instead of its primary value.
struct IndicatorFeature {
  std::string name;
  std::vector<double> params;
  std::optional<std::string> field;
};

struct PriceFeature {
  PriceField field;
};

using Feature = std::variant<IndicatorFeature, PriceFeature>;

struct ZuradoSpec {
  std::vector<Feature> features;
  std::vector<std::string> symbols;  // checked, kept, never consulted
  Normalize normalize = Normalize::ZScore;
  Metric metric = Metric::Cosine;
  std::uint64_t seed = 24301;
  std::optional<std::string> timeframe;  // kept only
};

// The constructor's reader: one JSON text examined in written order, repeated
// known members refused, the first problem in the text reported with its
// position.
Result<ZuradoSpec, ZuradoError> read_spec_text(std::string_view text);
// "set_spec"'s reader: the member `spec` of a parsed command, examined in
// name order, without positions.
Result<ZuradoSpec, ZuradoError> read_spec_value(const json::Value& command);
// The rules a spec must meet beyond its form; the factory is asked to build
// each indicator feature, and the instance is dropped at once.
std::optional<ZuradoError> validate_spec(const ZuradoSpec& spec);

// "price.close", "Sma(14)", "Sma(14).upper": parameters as the shortest
// decimals, never in exponent form.
std::string feature_label(const Feature& feature);
// The label without the field: features sharing it share one instance.
std::string base_label(const IndicatorFeature& feature);

double price_of(const Candle& candle, PriceField field);

}  // namespace zk
