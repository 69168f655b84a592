/*
 * Turns the two error records into display text. Each kind's template is found by position in a
 * table built from the same list as its enum, and fill places the record's strings into the
 * template.
 */
#include "errors.hpp"

#include "text.hpp"

namespace zk {
namespace {

// Rows come in the enum's order, so a kind cast to size_t indexes its own template.
constexpr std::string_view kIndicatorTexts[] = {
#define ZK_TEXT_ROW(name, text) text,
    ZK_INDICATOR_ERRORS(ZK_TEXT_ROW)
#undef ZK_TEXT_ROW
};

constexpr std::string_view kFactoryTexts[] = {
#define ZK_TEXT_ROW(name, text) text,
    ZK_FACTORY_ERRORS(ZK_TEXT_ROW)
#undef ZK_TEXT_ROW
};

}  // namespace

std::string IndicatorError::text() const {
  return fill(kIndicatorTexts[static_cast<std::size_t>(kind)], {detail});
}

std::string FactoryError::text() const {
  const std::string_view pattern = kFactoryTexts[static_cast<std::size_t>(kind)];
  switch (kind) {
    case FactoryErrorKind::UnknownIndicatorType:
      return fill(pattern, {indicator});
    case FactoryErrorKind::InvalidIndicatorParams:
      return fill(pattern, {indicator, reason});
    case FactoryErrorKind::InvalidInputData:
      // The indicator name stays out of this text; only the nested error's text is shown.
      return fill(pattern, {reason});
  }
  // Reached only for a value outside the three enumerators, giving the template unfilled.
  return std::string(pattern);
}

FactoryError FactoryError::unknown_type(std::string_view name) {
  return {FactoryErrorKind::UnknownIndicatorType, std::string(name), {}};
}

FactoryError FactoryError::invalid_params(std::string_view kind, std::string reason) {
  return {FactoryErrorKind::InvalidIndicatorParams, std::string(kind), std::move(reason)};
}

FactoryError FactoryError::invalid_params(std::string_view kind, const IndicatorError& e) {
  return invalid_params(kind, e.text());
}

FactoryError FactoryError::invalid_input(const IndicatorError& e) {
  // The indicator field stays empty; the nested error's whole text becomes the reason.
  return {FactoryErrorKind::InvalidInputData, {}, e.text()};
}

}  // namespace zk
