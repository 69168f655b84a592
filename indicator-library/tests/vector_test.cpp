// Runs every case of the vector files: build the kind, feed the bars, compare
// the primary value and the named outputs at every bar.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "factory.hpp"
#include "vector_file.hpp"

namespace zk::test {
namespace {

// %.17g gives enough significant digits to round-trip any double, so near misses show in failure
// messages; "none" marks a bar with no value.
std::string show(const std::optional<double>& v) {
  if (!v) return "none";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g", *v);
  return buf;
}

class VectorTest : public ::testing::TestWithParam<const VectorCase*> {};

TEST_P(VectorTest, MatchesExpected) {
  const VectorCase& c = *GetParam();
  // Every failure inside this case is tagged with the case's file, line and source.
  SCOPED_TRACE(c.file + ":" + std::to_string(c.line) + " (" + c.source + ")");
  auto built = build_indicator(c.kind, c.params);
  ASSERT_TRUE(built.ok()) << built.error().text();
  Indicator& ind = **built;
  for (std::size_t i = 0; i < c.bars.size(); ++i) {
    const std::optional<double> got = ind.update(c.context(i));
    const std::optional<double>& want = c.value[i];
    // A bar matches only when both sides agree on having a value and, when they do, close_enough
    // accepts them at the case's tolerance.
    const bool same = got.has_value() == want.has_value() &&
                      (!want || close_enough(*want, *got, c.tolerance));
    EXPECT_TRUE(same) << "bar " << i << ": expected " << show(want) << ", got " << show(got);
    // Named outputs are compared only on bars where both the expected and the produced primary
    // value exist.
    if (!got || !want) continue;
    const OutputView outs = ind.outputs();
    for (const ExpectedOutput& o : c.outputs) {
      // An output with no expected value at this bar is not checked.
      if (!o.values[i]) continue;
      std::optional<double> actual;
      for (std::size_t k = 0; k < outs.size(); ++k) {
        // If a name repeats among the outputs, the last match is the one compared.
        if (outs.names[k] == o.name) actual = outs.values[k];
      }
      ASSERT_TRUE(actual.has_value()) << "bar " << i << ": no output named " << o.name;
      EXPECT_TRUE(close_enough(*o.values[i], *actual, c.tolerance))
          << "bar " << i << ", output " << o.name << ": expected " << show(o.values[i]) << ", got "
          << show(actual);
    }
  }
}

std::vector<const VectorCase*> cases() {
  std::vector<const VectorCase*> out;
  // cases() runs while the parameterized suite is being set up, so a parse failure leaves the list
  // empty instead of throwing there.
  try {
    for (const VectorCase& c : all_vectors().cases) out.push_back(&c);
  } catch (const std::exception&) {
    // Reported by VectorFiles.Parse.
  }
  return out;
}

std::string case_name(const ::testing::TestParamInfo<const VectorCase*>& info) {
  // The index keeps test names unique when two cases share a label.
  return info.param->label() + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Kinds, VectorTest, ::testing::ValuesIn(cases()), case_name);
// Keeps gtest from failing the run when a parse failure left no cases.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(VectorTest);

TEST(VectorFiles, Parse) { EXPECT_NO_THROW(all_vectors()); }

}  // namespace
}  // namespace zk::test
