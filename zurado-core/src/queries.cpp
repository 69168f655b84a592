#include "queries.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "json_writer.hpp"

namespace zk {
namespace {

// A symbol with its rounded distance or score.
struct Ranked {
  std::string_view symbol;
  double value;
};

// The order of "similar": nearer first; equal distances, and any comparison
// with a NaN distance, decided by the symbols' bytes. With NaN it is not
// transitive, so it only ever drives the insertion below.
bool nearer(const Ranked& a, const Ranked& b) {
  if (a.value < b.value) return true;
  if (b.value < a.value) return false;
  return a.symbol < b.symbol;
}

// The same order made total: NaN distances after every number, among
// themselves by symbol.
bool nearer_nan_last(const Ranked& a, const Ranked& b) {
  const bool a_nan = std::isnan(a.value);
  const bool b_nan = std::isnan(b.value);
  if (a_nan != b_nan) return b_nan;
  return nearer(a, b);
}

// Short lists are ordered by straight insertion with `nearer`: each entry
// moves towards the front past every entry it precedes and stops at the
// first it does not. Longer ones by the total order. Without NaN both give
// the one order the distances and symbols define.
void sort_neighbors(std::vector<Ranked>& list) {
  constexpr std::size_t kInsertionLimit = 20;
  if (list.size() > kInsertionLimit) {
    std::ranges::sort(list, &nearer_nan_last);
    return;
  }
  for (std::size_t i = 1; i < list.size(); ++i) {
    const Ranked entry = list[i];
    std::size_t j = i;
    for (; j > 0 && nearer(entry, list[j - 1]); --j) list[j] = list[j - 1];
    list[j] = entry;
  }
}

void write_ranked(json::Writer& w, std::string_view list, std::string_view value_name,
                  const std::vector<Ranked>& items, std::size_t count) {
  w.begin_object().key(list).begin_array();
  for (std::size_t i = 0; i < count; ++i) {
    w.begin_object().key("symbol").string(items[i].symbol).key(value_name).number(items[i].value).end_object();
  }
  w.end_array().end_object();
}

}  // namespace

ReadyVectors normalized_ready_vectors(const Engine& engine) {
  ReadyVectors ready;
  ready.dim = engine.spec.features.size();
  for (const auto& [symbol, state] : engine.states) {
    const std::optional<std::vector<double>> values = state.vector();
    if (!values) continue;
    ready.symbols.push_back(symbol);
    ready.values.insert(ready.values.end(), values->begin(), values->end());
  }
  normalize_vectors(ready, engine.spec.normalize);
  return ready;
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

CommandResult command_similar(Engine& engine, const json::Value& request) {
  auto symbol = request_symbol(request);
  if (!symbol) return std::move(symbol).error();
  auto k = request_k(request);
  if (!k) return std::move(k).error();

  const ReadyVectors ready = normalized_ready_vectors(engine);
  const auto query = std::ranges::lower_bound(ready.symbols, *symbol);
  if (query == ready.symbols.end() || *query != *symbol) return ZuradoError::unknown_symbol(*symbol);
  const std::size_t q = static_cast<std::size_t>(query - ready.symbols.begin());

  std::vector<Ranked> neighbors;
  neighbors.reserve(ready.size());
  for (std::size_t i = 0; i < ready.size(); ++i) {
    if (i == q) continue;
    const double d = vector_distance(ready.row(q), ready.row(i), engine.spec.metric);
    neighbors.push_back({ready.symbols[i], round_to_grid(d)});
  }
  sort_neighbors(neighbors);
  json::Writer w;
  write_ranked(w, "neighbors", "distance", neighbors, static_cast<std::size_t>(std::min<std::uint64_t>(*k, neighbors.size())));
  return Response::owned(w.take());
}

CommandResult command_anomaly(Engine& engine, const json::Value&) {
  const ReadyVectors ready = normalized_ready_vectors(engine);
  const std::size_t n = ready.size();
  // The distance is the same either way round, bit for bit, so each pair is
  // measured once; a NaN distance never becomes a nearest.
  std::vector<double> nearest(n, std::numeric_limits<double>::infinity());
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      const double d = vector_distance(ready.row(i), ready.row(j), engine.spec.metric);
      if (d < nearest[i]) nearest[i] = d;
      if (d < nearest[j]) nearest[j] = d;
    }
  }
  std::vector<Ranked> scores;
  scores.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    scores.push_back({ready.symbols[i], std::isfinite(nearest[i]) ? round_to_grid(nearest[i]) : 0.0});
  }
  // Scores are never NaN: a strict total order.
  std::ranges::sort(scores, [](const Ranked& a, const Ranked& b) {
    if (a.value != b.value) return a.value > b.value;
    return a.symbol < b.symbol;
  });
  json::Writer w;
  write_ranked(w, "anomalies", "score", scores, scores.size());
  return Response::owned(w.take());
}

}  // namespace zk
