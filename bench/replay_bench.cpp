// The parts of a "build" timed apart, which the command's own time cannot
// show: the reading of the text into checked histories (the pass over the
// request on the calling thread, then the histories read on the workers) and
// the replay, each on one worker and on all of them. Built with the C++ tests
// (target zurado_replay_bench); every figure is the median of the runs.
//
//   zurado_replay_bench [runs]

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "build.hpp"
#include "pool.hpp"

namespace {

using zk::Feature;
using zk::IndicatorFeature;
using zk::PriceFeature;
using zk::PriceField;

// The size of the synthetic request: 500 symbols of 2000 candles, so 1,000,000 candles in all, the
// figure each replay's candles per second divides.
constexpr int kSymbols = 500;
constexpr int kSteps = 2000;

// Appends the shortest text that std::to_chars gives for x, which reads back as the same double;
// to_chars returns in ptr the end of what it wrote.
void append_number(std::string& out, double x) {
  char buf[32];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, x).ptr);
}

// Keeps prices short in the text, e.g. 51.234567 becomes 512345.67, rounds to 512346, then
// 51.2346.
double four_places(double x) { return std::round(x * 1e4) / 1e4; }

// {"cmd":"build","data":{"S0000":[[t,o,h,l,c,v],...],...}}
std::string build_text() {
  // The fixed seed makes every run read the same text; each symbol starts at 50 plus its index and
  // moves by a normal step of 1% spread.
  std::mt19937_64 rng(2);
  std::normal_distribution<double> step(0.0, 0.01);
  std::uniform_real_distribution<double> volume(10.0, 1000.0);
  std::string out = "{\"cmd\":\"build\",\"data\":{";
  for (int s = 0; s < kSymbols; ++s) {
    char name[16];
    std::snprintf(name, sizeof name, "S%04d", s);
    out += s == 0 ? "\"" : ",\"";
    out += name;
    out += "\":[";
    double p = 50.0 + s;
    for (int i = 0; i < kSteps; ++i) {
      const double o = p;
      p = four_places(p * (1.0 + step(rng)));
      out += i == 0 ? "[" : ",[";
      // Times in milliseconds, rising one minute per candle, computed in long long.
      out += std::to_string(1'700'000'000'000LL + i * 60'000LL);
      // High lifts the larger of open and close by 0.1% and low lowers the smaller by 0.1%, so low
      // ≤ open, close ≤ high on every candle; volume keeps three places.
      for (double x : {o, four_places(std::max(o, p) * 1.001), four_places(std::min(o, p) * 0.999), p,
                       std::round(volume(rng) * 1e3) / 1e3}) {
        out += ',';
        append_number(out, x);
      }
      out += ']';
    }
    out += ']';
  }
  out += "}}";
  return out;
}

template <class Work>
double median_seconds(int runs, Work&& work) {
  std::vector<double> times;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    work();
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::ranges::sort(times);
  return times[times.size() / 2];
}

std::vector<Feature> price_features() { return {PriceFeature{PriceField::Close}, PriceFeature{PriceField::Volume}}; }

std::vector<Feature> ten_features() {
  std::vector<Feature> f;
  for (PriceField p : {PriceField::Open, PriceField::High, PriceField::Low, PriceField::Close, PriceField::Volume}) {
    f.push_back(PriceFeature{p});
  }
  f.push_back(IndicatorFeature{"Sma", {5}, std::nullopt});
  f.push_back(IndicatorFeature{"Sma", {20}, std::nullopt});
  f.push_back(IndicatorFeature{"Ema", {12}, std::nullopt});
  f.push_back(IndicatorFeature{"Ema", {26}, std::nullopt});
  f.push_back(IndicatorFeature{"BollingerBands", {20, 2}, std::string("upper")});
  return f;
}

// Heavier kinds: adaptive and cycle filters, directional movement, stops.
std::vector<Feature> cycle_and_trend_features() {
  return {IndicatorFeature{"Mama", {0.5, 0.05}, std::nullopt},
          IndicatorFeature{"HtTrendMode", {}, std::nullopt},
          IndicatorFeature{"Kama", {10, 2, 30}, std::nullopt},
          IndicatorFeature{"Jma", {14, 0, 2}, std::nullopt},
          IndicatorFeature{"Adx", {14}, std::nullopt},
          IndicatorFeature{"SuperTrend", {10, 3}, std::nullopt},
          IndicatorFeature{"Keltner", {20, 10, 2}, std::string("upper")},
          IndicatorFeature{"Aroon", {25}, std::string("up")},
          IndicatorFeature{"RoofingFilter", {10, 48}, std::nullopt},
          IndicatorFeature{"SineWave", {}, std::nullopt}};
}

}  // namespace

int main(int argc, char** argv) {
  // A non-numeric argument gives 0 from atoi and so one run; with no argument, 5.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string text = build_text();
  const double mb = static_cast<double>(text.size()) / 1e6;
  const double candles = double{kSymbols} * kSteps;
  std::printf("%d symbols x %d candles, %.1f MB of JSON; median of %d runs\n\n", kSymbols, kSteps, mb, runs);

  const zk::FeedRules rules = zk::FeedRules::of(price_features());
  // Each call of read replaces the held scan, so read must not run again while histories it
  // returned are still in use.
  std::optional<zk::TextBuild> build;  // holds what the histories' symbols look at
  auto read = [&](zk::WorkerPool& pool) {
    build = zk::TextBuild::scan(text);
    auto histories = build->read(pool, rules);
    // Aborts unless both the outer result and the value inside it are present.
    if (!histories || !*histories) std::abort();
    return std::move(**histories);
  };
  // Times the scan alone on the calling thread, with no pool, apart from the workers' reading.
  const double scan = median_seconds(runs, [&] {
    if (!zk::TextBuild::scan(text)) std::abort();
  });
  std::printf("the pass over the request:      %.4f s  (%.0f MB/s, calling thread)\n", scan, mb / scan);
  // The same worker count the command would choose, from the two environment variables and the
  // processor count.
  const std::size_t all = zk::worker_count(std::getenv(zk::kThreadsVariable), std::getenv(zk::kOlderThreadsVariable),
                                           zk::available_processors());
  std::printf("\nreading of data, whole (the pass, then the histories read and checked):\n");
  double one_reading = 0.0;
  // One worker, then all; when all is 1 the second pass repeats the first and no speed-up is
  // printed.
  for (std::size_t workers : {std::size_t{1}, all}) {
    zk::WorkerPool pool(workers);
    const double t = median_seconds(runs, [&] { read(pool); });
    if (workers == 1) one_reading = t;
    // The suffixes ": " and "s:" keep both lines' columns aligned.
    std::printf("  %2zu worker%s %.4f s  %6.0f MB/s\n", workers, workers == 1 ? ": " : "s:", t, mb / t);
    if (workers != 1) std::printf("  speed-up %.2f with %zu workers\n", one_reading / t, workers);
  }

  // The histories are read once and shared by every replay, so replay times leave the reading out.
  zk::WorkerPool readers(all);
  const auto histories = read(readers);
  struct Spec {
    const char* name;
    std::vector<Feature> features;
  };
  for (const Spec& spec : {Spec{"2 price features", price_features()}, Spec{"10 features on prices", ten_features()},
                          Spec{"10 cycle and trend kinds", cycle_and_trend_features()}}) {
    std::printf("\nreplay, %s:\n", spec.name);
    double one = 0.0;
    for (std::size_t workers : {std::size_t{1}, all}) {
      zk::WorkerPool pool(workers);
      const double t = median_seconds(runs, [&] {
        if (!zk::replay_all(pool, spec.features, histories)) std::abort();
      });
      if (workers == 1) one = t;
      std::printf("  %2zu worker%s %.4f s  %11.0f candles/s\n", workers, workers == 1 ? ": " : "s:", t, candles / t);
      if (workers != 1) {
        // The target is 0.6 per worker, e.g. 4.8 with 8 workers; it is only printed beside the
        // measured speed-up.
        std::printf("  speed-up %.2f with %zu workers (target %.1f)\n", one / t, workers, 0.6 * workers);
      }
    }
  }
}
