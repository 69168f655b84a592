#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "bar_context.hpp"
#include "records.hpp"

namespace zk::test {

// One expected series of a named output: a value per bar, none where the kind
// gives no value at that bar.
struct ExpectedOutput {
  std::string name;
  std::vector<std::optional<double>> values;
};

// One case of a vector file: a kind, its parameters, the bars fed to it and
// what it must give at each bar.
struct VectorCase {
  std::string file;
  int line = 0;  // where the case starts
  std::string kind;
  std::vector<double> params;
  std::string source;
  double tolerance = 0.0;  // relative; 0 means the exact double
  bool waits_for_event = false;
  std::vector<Candle> bars;
  std::vector<std::optional<double>> reference;  // empty, or one per bar
  // The other side inputs, each empty or one entry per bar; their timestamps
  // are the bar's time. A bar without trades has an empty list.
  std::vector<std::optional<DerivativesTick>> derivs;
  std::vector<std::optional<OrderBook>> books;
  std::vector<std::vector<TradePrint>> trades;
  std::vector<std::optional<CrossSection>> sections;
  std::vector<std::optional<double>> value;      // one per bar
  std::vector<ExpectedOutput> outputs;

  // What the kind sees at bar i.
  BarContext context(std::size_t i) const;

  std::string label() const;  // "Sma_3" style, unique within a run after numbering
};

// One row of the error table: building `kind` from `params` fails with `text`.
struct ErrorRow {
  std::string file;
  int line = 0;
  std::string kind;
  std::vector<double> params;
  std::string text;
};

struct VectorFile {
  std::vector<VectorCase> cases;
  std::vector<ErrorRow> errors;
};

// Parses one file; a malformed file throws std::runtime_error naming the line.
VectorFile parse_vector_file(const std::string& path);

// Every *.vec file under the test data's vectors directory, in name order.
const VectorFile& all_vectors();

// Whether two results agree under a case's tolerance (NaN matches NaN, -0
// matches 0).
bool close_enough(double expected, double actual, double tolerance);

}  // namespace zk::test
