#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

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
  std::vector<std::optional<double>> value;      // one per bar
  std::vector<ExpectedOutput> outputs;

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
