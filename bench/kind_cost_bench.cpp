// What one update of each kind costs: every kind of the table, built with the
// parameters of its first vector case, stepped through the engine's interface
// over one seeded synthetic market (candles with every side input) after its
// warm-up, on the calling thread. Prints one row per kind, dearest first, with
// the ratio to Ema(20) timed in the same run. Built with the C++ tests (target
// zk_kind_cost_bench); run by hand, never as a test:
//
//   zk_kind_cost_bench [--steps N] [--runs R] [Kind[:p,p,...] ...]
//
// With kind names it times only those, at the parameters given after a colon
// (or the first vector case's); "Sma:2000" times Sma at period 2000.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "factory.hpp"
#include "series.hpp"
#include "vector_file.hpp"

namespace {

using zk::BarContext;
using zk::KindEntry;
using zk::KindInput;
using zk::test::Step;

constexpr std::size_t kSideInputCycle = 20'000;  // side inputs repeat with this period

struct Market {
  std::vector<zk::Candle> candles;  // one per step, times rising
  std::vector<Step> side;           // the side inputs, cycled

  BarContext context(std::size_t i) const {
    const Step& s = side[i % side.size()];
    return BarContext{candles[i],
                      s.reference,
                      s.derivs ? &*s.derivs : nullptr,
                      s.trades,
                      s.book ? &*s.book : nullptr,
                      s.section ? &*s.section : nullptr};
  }
};

// Candles of their own for every step, so prices and times never jump back:
// an hourly random walk with bodies, wicks and volumes.
Market make_market(std::size_t steps) {
  Market m;
  m.side = zk::test::random_steps(0xc057, std::min(steps, kSideInputCycle));
  std::mt19937_64 rng(0xc058);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::normal_distribution<double> shock(0.0, 0.01);
  m.candles.reserve(steps);
  double close = 100.0;
  for (std::size_t i = 0; i < steps; ++i) {
    const double open = close;
    close = std::max(1.0, close * std::exp(shock(rng)));
    const double high = std::max(open, close) * (1.0 + 0.005 * unit(rng));
    const double low = std::min(open, close) * (1.0 - 0.005 * unit(rng));
    const auto time = 1'700'000'000'000 + static_cast<std::int64_t>(i) * 3'600'000;
    m.candles.push_back(zk::Candle{time, open, high, low, close, 1000.0 * (0.5 + unit(rng))});
  }
  return m;
}

struct Subject {
  std::string kind;
  std::vector<double> params;
};

std::string show_params(const std::vector<double>& params) {
  std::ostringstream o;
  for (std::size_t i = 0; i < params.size(); ++i) o << (i ? "," : "") << params[i];
  return o.str();
}

const zk::test::VectorCase* first_case(std::string_view kind) {
  for (const auto& c : zk::test::all_vectors().cases) {
    if (c.kind == kind) return &c;
  }
  return nullptr;
}

// The calling thread's CPU time in ns: on a shared, loaded machine the time the
// thread spent waiting for a core is left out, which wall time would count.
double thread_ns() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
#else
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now().time_since_epoch()).count();
#endif
}

// ns per update: the fastest of `runs` passes, each with a fresh instance
// stepped through its warm-up first and timed over the remaining steps.
double time_updates(const Subject& s, const Market& market, int runs, std::string& error) {
  double best = -1.0;
  for (int r = 0; r < runs; ++r) {
    auto built = zk::build_indicator(s.kind, s.params);
    if (!built.ok()) {
      error = built.error().text();
      return -1.0;
    }
    zk::Indicator& ind = **built;
    const std::size_t n = market.candles.size();
    const std::size_t warm = std::min(n / 2, ind.warmup_period() + 16);
    double sink = 0.0;
    for (std::size_t i = 0; i < warm; ++i) {
      if (auto v = ind.update(market.context(i))) sink += *v;
    }
    const double start = thread_ns();
    for (std::size_t i = warm; i < n; ++i) {
      if (auto v = ind.update(market.context(i))) sink += *v;
    }
    const double stop = thread_ns();
    // Keeps the values alive without printing them.
    if (sink == 0.123456789) std::fputs("", stderr);
    const double ns = (stop - start) / static_cast<double>(n - warm);
    if (best < 0.0 || ns < best) best = ns;
  }
  return best;
}

bool parse_subject(const std::string& arg, Subject& out) {
  const auto colon = arg.find(':');
  out.kind = arg.substr(0, colon);
  out.params.clear();
  if (colon == std::string::npos) {
    const auto* c = first_case(out.kind);
    if (c == nullptr) return false;
    out.params = c->params;
    return true;
  }
  std::istringstream in(arg.substr(colon + 1));
  for (std::string p; std::getline(in, p, ',');) out.params.push_back(std::strtod(p.c_str(), nullptr));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t steps = 200'000;
  int runs = 3;
  std::vector<Subject> subjects;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--steps" && i + 1 < argc) {
      steps = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      Subject s;
      if (!parse_subject(arg, s)) {
        std::fprintf(stderr, "%s has no vector case; give its parameters as %s:p,p,...\n", arg.c_str(), arg.c_str());
        return 2;
      }
      subjects.push_back(std::move(s));
    }
  }
  if (subjects.empty()) {
    for (const KindEntry& e : zk::kind_table()) {
      if (e.input == KindInput::None) continue;  // an alias times its kind again
      Subject s;
      if (parse_subject(std::string(e.name), s)) subjects.push_back(std::move(s));
      else std::fprintf(stderr, "skipped %.*s: no vector case\n", static_cast<int>(e.name.size()), e.name.data());
    }
  }
  steps = std::max<std::size_t>(steps, 1000);

  const Market market = make_market(steps);
  std::string error;
  const double ema = time_updates({"Ema", {20}}, market, runs, error);

  struct Row {
    Subject subject;
    double ns;
    std::string error;
  };
  std::vector<Row> rows;
  for (const Subject& s : subjects) {
    error.clear();
    const double ns = time_updates(s, market, runs, error);
    rows.push_back({s, ns, error});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.ns > b.ns; });

  std::printf("%zu steps, fastest of %d runs; Ema(20): %.2f ns per update\n\n", steps, runs, ema);
  std::printf("%-30s %-24s %12s %10s\n", "kind", "parameters", "ns/update", "x Ema(20)");
  for (const Row& r : rows) {
    if (r.ns < 0.0) {
      std::printf("%-30s %-24s %s\n", r.subject.kind.c_str(), show_params(r.subject.params).c_str(), r.error.c_str());
      continue;
    }
    std::printf("%-30s %-24s %12.2f %10.2f\n", r.subject.kind.c_str(), show_params(r.subject.params).c_str(), r.ns,
                r.ns / ema);
  }
  return 0;
}
