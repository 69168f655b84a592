#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "build.hpp"
#include "factory.hpp"
#include "pool.hpp"

// Counts the allocations of the thread that asks for it, to show that the
// per-step work of a replay allocates nothing.
namespace {
thread_local bool g_counting = false;
thread_local long g_allocations = 0;
}  // namespace

// The pair below is malloc and free throughout.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// The form that a standard algorithm's scratch buffer uses: it is freed
// through the plain delete below, so it must come from malloc too.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_counting) ++g_allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace zk {
namespace {

Candle candle(std::int64_t t, double close) { return Candle{t, close, close + 1.0, close - 1.0, close, 10.0}; }

// A history of n steps with every side input given.
CheckedHistory full_history(std::string_view symbol, std::size_t n) {
  CheckedHistory h;
  h.symbol = symbol;
  SymbolSeries& s = h.series;
  h.reference.emplace();
  s.derivs.emplace();
  s.books.emplace();
  s.trades.emplace();
  s.sections.emplace();
  for (std::size_t i = 0; i < n; ++i) {
    const double close = 100.0 + static_cast<double>(i % 17) - static_cast<double>(i % 5);
    s.candles.push_back(candle(static_cast<std::int64_t>(i), close));
    h.reference->push_back(close * 2.0);
    s.derivs->push_back(DerivativesTick{0.001, close, close, close, 5, 1, 1, 1, 1, 0, 0, 0});
    s.books->push_back(OrderBook{{{close - 0.5, 1.0}}, {{close + 0.5, 1.0}}});
    s.trades->push_back({TradePrint{close, 1.0, TradeSide::Sell, 0}});
    s.sections->push_back(CrossSection{{CrossSectionMember{0.1, 5.0}}, 0});
  }
  return h;
}

std::vector<Feature> averages() {
  return {PriceFeature{PriceField::Close},
          IndicatorFeature{"Sma", {3}, std::nullopt},
          IndicatorFeature{"Ema", {4}, std::nullopt},
          IndicatorFeature{"BollingerBands", {5, 2}, std::string("upper")},
          IndicatorFeature{"BollingerBands", {5, 2}, std::string("lower")},
          PriceFeature{PriceField::Volume}};
}

TEST(Replay, StepsAllocateNothing) {
  for (std::size_t n : {1u, 10u, 2000u}) {
    const CheckedHistory h = full_history("S", n);
    auto state = SymbolState::create(averages());
    ASSERT_TRUE(state);
    g_allocations = 0;
    g_counting = true;
    replay(*state, h);
    g_counting = false;
    EXPECT_EQ(g_allocations, 0) << n << " steps";
    EXPECT_EQ(state->steps(), n);
    EXPECT_EQ(state->vector().has_value(), n >= 5);
  }
}

// The states come back in the histories' order and equal a replay on the
// calling thread, whatever the number of workers.
TEST(Replay, SameStatesForAnyWorkerCount) {
  std::vector<CheckedHistory> histories;
  for (std::size_t i = 0; i < 37; ++i) {
    histories.push_back(full_history("S", 3 + i * 7 % 23));
    histories.back().series.candles.back().close += static_cast<double>(i);
  }
  std::vector<std::optional<std::vector<double>>> expected;
  for (const CheckedHistory& h : histories) {
    auto state = SymbolState::create(averages());
    replay(*state, h);
    expected.push_back(state->vector());
  }
  for (std::size_t workers : {0u, 1u, 2u, 7u}) {
    WorkerPool pool(workers);
    auto states = replay_all(pool, averages(), histories);
    ASSERT_TRUE(states) << workers;
    ASSERT_EQ(states->size(), histories.size());
    for (std::size_t i = 0; i < histories.size(); ++i) {
      EXPECT_EQ((*states)[i].vector(), expected[i]) << workers << " workers, history " << i;
      EXPECT_EQ((*states)[i].steps(), histories[i].series.candles.size());
    }
  }
}

// A factory that refuses, or runs out of memory, from its n-th call on.
std::atomic<int> g_builds{0};
int g_fail_from = 0;
bool g_throw = false;

FactoryResult flaky_factory(std::string_view name, std::span<const double> params) {
  if (g_builds.fetch_add(1) >= g_fail_from) {
    if (g_throw) throw std::bad_alloc();
    return FactoryError::unknown_type("Nope");
  }
  return build_indicator(name, params);
}

TEST(Replay, AFailingStateFailsTheWholeReplay) {
  std::vector<CheckedHistory> histories;
  for (int i = 0; i < 50; ++i) histories.push_back(full_history("S", 20));
  const std::vector<Feature> features{IndicatorFeature{"Sma", {3}, std::nullopt}};
  for (std::size_t workers : {0u, 1u, 4u}) {
    WorkerPool pool(workers);
    g_builds = 0;
    g_fail_from = 17;
    g_throw = false;
    auto states = replay_all(pool, features, histories, &flaky_factory);
    ASSERT_FALSE(states) << workers;
    EXPECT_EQ(states.error().text(), "unknown indicator: Sma: unknown indicator type: Nope");
    g_builds = 0;
    g_throw = true;
    EXPECT_THROW(replay_all(pool, features, histories, &flaky_factory), std::bad_alloc) << workers;
    // Nothing of either failure stays behind: the next replay is whole.
    g_fail_from = 1 << 30;
    auto again = replay_all(pool, features, histories, &flaky_factory);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->size(), histories.size());
  }
}

// The input check of a history, for every kind of the table that needs a
// side input: a history without that list is refused with the kind's name,
// one that gives the list, even empty, passes.
TEST(BuildChecks, EveryKindNeedingAFeedIsChecked) {
  for (const KindEntry& kind : kind_table()) {
    const auto word = feed_needed_by_kind(kind.name);
    if (!word) continue;
    const std::vector<Feature> features{IndicatorFeature{std::string(kind.name), {}, std::nullopt}};
    const FeedRules rules = FeedRules::of(features);
    std::vector<SymbolData> bare{SymbolData{"A", SymbolSeries{}}};
    auto refused = check_histories(std::move(bare), rules);
    ASSERT_FALSE(refused) << kind.name;
    EXPECT_EQ(refused.error().text(),
              std::string(kind.name) + " needs the " + std::string(*word) + " feed, which this build does not supply");
    SymbolSeries given;
    given.reference.emplace();
    given.derivs.emplace();
    given.books.emplace();
    given.trades.emplace();
    given.sections.emplace();
    std::vector<SymbolData> all{SymbolData{"A", std::move(given)}};
    EXPECT_TRUE(check_histories(std::move(all), rules)) << kind.name;
  }
}

}  // namespace
}  // namespace zk
