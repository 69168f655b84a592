// The promises every kind makes to the engine, checked over the whole kind
// table with each kind's first vector case for its parameters: no value before
// its warm-up (and, unless it waits for an event, its first value exactly
// there), a refused step that changes nothing, and determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "factory.hpp"
#include "series.hpp"
#include "vector_file.hpp"

namespace zk::test {
namespace {

struct StepResult {
  std::optional<double> value;
  std::vector<double> outputs;
  std::size_t output_names = 0;
};

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

bool same(const StepResult& a, const StepResult& b) {
  if (a.value.has_value() != b.value.has_value()) return false;
  if (a.value && !same_bits(*a.value, *b.value)) return false;
  if (a.outputs.size() != b.outputs.size()) return false;
  for (std::size_t i = 0; i < a.outputs.size(); ++i) {
    if (!same_bits(a.outputs[i], b.outputs[i])) return false;
  }
  return true;
}

std::vector<StepResult> run(Indicator& ind, const std::vector<Step>& steps) {
  std::vector<StepResult> out;
  out.reserve(steps.size());
  for (const Step& s : steps) {
    StepResult r;
    r.value = ind.update(s.context());
    if (r.value) {
      const OutputView o = ind.outputs();
      r.outputs.assign(o.values.begin(), o.values.end());
      r.output_names = o.names.size();
    }
    out.push_back(std::move(r));
  }
  return out;
}

const VectorCase* first_case(std::string_view kind) {
  for (const VectorCase& c : all_vectors().cases) {
    if (c.kind == kind) return &c;
  }
  return nullptr;
}

class ContractTest : public ::testing::TestWithParam<const KindEntry*> {};

TEST_P(ContractTest, KeepsItsPromises) {
  const KindEntry& entry = *GetParam();
  const VectorCase* sample = first_case(entry.name);
  ASSERT_NE(sample, nullptr) << entry.name << " has no vector rows";

  auto a = build_indicator(entry.name, sample->params);
  auto b = build_indicator(entry.name, sample->params);
  auto c = build_indicator(entry.name, sample->params);
  ASSERT_TRUE(a.ok() && b.ok() && c.ok()) << "the first vector case's parameters must build";
  const std::size_t warmup = (*a)->warmup_period();
  ASSERT_GE(warmup, 1u);
  EXPECT_TRUE((*a)->outputs().names.empty()) << "outputs before the first value";

  const std::size_t length = std::min<std::size_t>(20000, std::max<std::size_t>(300, 3 * warmup + 60));
  std::vector<Step> steps = random_steps(0x5eed0000u + length, length);
  std::vector<Step> kept;  // the same series without the refused steps
  std::vector<bool> refused(length, false);
  std::uint64_t lcg = 12345;
  for (std::size_t i = 0; i < length; ++i) {
    lcg = lcg * 6364136223846793005ull + 1442695040888963407ull;
    if (i > 0 && (lcg >> 33) % 9 == 0) {
      refused[i] = true;
      refuse(steps[i], entry.input);
    } else {
      kept.push_back(steps[i]);
    }
  }

  const auto with_refusals = run(**a, steps);
  const auto without = run(**b, kept);
  const auto again = run(**c, steps);

  std::size_t valid = 0;
  std::optional<std::size_t> first_value_at;  // counted in valid steps
  std::size_t output_count = 0;
  bool output_count_set = false;
  for (std::size_t i = 0, k = 0; i < length; ++i) {
    const StepResult& r = with_refusals[i];
    ASSERT_TRUE(same(r, again[i])) << "two fresh instances differ at step " << i;
    if (refused[i]) {
      ASSERT_FALSE(r.value.has_value()) << "a refused step gave a value at step " << i;
      continue;
    }
    ++valid;
    ASSERT_TRUE(same(r, without[k])) << "a refused step changed the state: valid step " << valid;
    ++k;
    if (r.value) {
      if (!first_value_at) first_value_at = valid;
      if (!output_count_set) {
        output_count = r.outputs.size();
        output_count_set = true;
        EXPECT_EQ(r.output_names, r.outputs.size());
      }
      ASSERT_EQ(r.outputs.size(), output_count) << "the number of outputs changed at step " << i;
    }
  }
  // The trade kinds count their windows in trades and their warm-up as if
  // each step carried one; every step of the series carries at least one, so
  // their first value may come earlier than the warm-up but never later.
  const bool counts_trades = entry.input == KindInput::Trade || entry.input == KindInput::Tick;
  if (first_value_at && counts_trades) {
    if (!sample->waits_for_event) EXPECT_LE(*first_value_at, warmup) << "first value after the warm-up";
  } else if (first_value_at) {
    EXPECT_GE(*first_value_at, warmup) << "a value before the warm-up";
    if (!sample->waits_for_event) {
      EXPECT_EQ(*first_value_at, warmup) << "first value not at the warm-up";
    }
  } else {
    EXPECT_TRUE(sample->waits_for_event) << "no value in " << valid << " valid steps (warm-up " << warmup << ")";
  }
}

std::vector<const KindEntry*> kinds() {
  std::vector<const KindEntry*> out;
  for (const KindEntry& e : kind_table()) {
    if (e.input != KindInput::None) out.push_back(&e);
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ContractTest, ::testing::ValuesIn(kinds()),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
}  // namespace zk::test
