// The error rows of the vector files: each kind and parameter list fails with
// exactly the stated text.
#include <gtest/gtest.h>

#include "factory.hpp"
#include "vector_file.hpp"

namespace zk::test {
namespace {

TEST(ErrorRows, EveryRowFailsWithItsText) {
  const auto& rows = all_vectors().errors;
  for (const ErrorRow& row : rows) {
    auto built = build_indicator(row.kind, row.params);
    if (built.ok()) {
      ADD_FAILURE() << row.file << ":" << row.line << ": " << row.kind << " built, expected \"" << row.text
                    << "\"";
      continue;
    }
    EXPECT_EQ(built.error().text(), row.text) << row.file << ":" << row.line;
  }
}

}  // namespace
}  // namespace zk::test
