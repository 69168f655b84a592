// Parameter lists drawn from awkward values, given to every kind: each build
// either succeeds or returns an error, and a built instance takes a few steps.
// Meant to run under the sanitizers as well.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <new>
#include <random>
#include <stdexcept>
#include <vector>

#include "factory.hpp"
#include "series.hpp"

namespace zk::test {
namespace {

TEST(ParameterFuzz, EveryKindBuildsOrFails) {
  const double pool[] = {-1.0, 0.0, 1e-20, 0.5, 1.0, 2.5, 3.0, 16777216.0, 16777217.0,
                         std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()};
  const std::vector<Step> steps = random_steps(7, 8);
  std::mt19937_64 rng(20261214);
  for (const KindEntry& e : kind_table()) {
    for (int draw = 0; draw < 24; ++draw) {
      std::vector<double> params(rng() % 11);
      for (double& p : params) p = pool[rng() % std::size(pool)];
      try {
        auto built = build_indicator(e.name, params);
        if (!built.ok()) {
          EXPECT_FALSE(built.error().text().empty());
          continue;
        }
        for (const Step& s : steps) (*built)->update(s.context());
      } catch (const std::bad_alloc&) {
        // A legal but enormous state: the engine reports MemoryError.
      } catch (const std::length_error&) {
      }
    }
  }
}

}  // namespace
}  // namespace zk::test
