#include "queries.hpp"

#include <cmath>

#include "engine.hpp"
#include "json_writer.hpp"

namespace zk {

double round_to_grid(double x) {
  if (!std::isfinite(x)) return x;
  const double r = std::round(x / 1e-8) * 1e-8;
  return r == 0.0 ? 0.0 : r;
}

CommandResult command_vector(Engine& engine, const json::Value& request) {
  auto symbol = request_symbol(request);
  if (!symbol) return std::move(symbol).error();
  const auto it = engine.states.find(*symbol);
  if (it == engine.states.end()) return ZuradoError::unknown_symbol(*symbol);
  const std::optional<std::vector<double>> values = it->second.vector();
  const auto& features = engine.spec.features;

  json::Writer w;
  w.begin_object().key("symbol").string(*symbol).key("dim").unsigned_integer(features.size());
  w.key("values").begin_array();
  for (std::size_t i = 0; i < features.size(); ++i) {
    if (values) w.number(round_to_grid((*values)[i]));
    else w.null();
  }
  w.end_array().key("keys").begin_array();
  for (const Feature& feature : features) w.string(feature_label(feature));
  w.end_array().key("ready").boolean(values.has_value()).end_object();
  return Response::owned(w.take());
}

// "similar" and "anomaly" read their members here; the queries themselves
// come with the normalisation.
CommandResult command_similar(Engine&, const json::Value& request) {
  auto symbol = request_symbol(request);
  if (!symbol) return std::move(symbol).error();
  auto k = request_k(request);
  if (!k) return std::move(k).error();
  return ZuradoError::bad_spec("similar is not available yet");
}

CommandResult command_anomaly(Engine&, const json::Value&) {
  return ZuradoError::bad_spec("anomaly is not available yet");
}

}  // namespace zk
