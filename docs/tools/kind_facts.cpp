// What the library itself knows about its kinds, for the generator of the kind
// reference (docs/tools/kinds_reference.py), which asks and never guesses:
//
//   kind_facts table    the kind table: "name<TAB>canonical<TAB>input" per row
//   kind_facts probe    per stdin line "Kind<TAB>p,p,..." (parameters may be
//                       empty) one line: "error<TAB>text" when building fails,
//                       else "ok<TAB>warm-up<TAB>outputs<TAB>primary<TAB>valued<TAB>close"
//
// outputs are the named outputs in their order, comma-separated; primary lists
// the positions of the outputs that equal the update's value on every step that
// gave one, over a seeded synthetic market with every side input, and valued
// counts those steps (a kind that waits for an event may give none). close is 1
// when the kind answers exactly the same once some candles have their high and
// low swapped, so it reads no more of the candle than its close, else 0.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "factory.hpp"
#include "series.hpp"

namespace {

std::string_view input_word(zk::KindInput input) {
  switch (input) {
    case zk::KindInput::None: return "None";
    case zk::KindInput::Candle: return "Candle";
    case zk::KindInput::Reference: return "Reference";
    case zk::KindInput::Trade: return "Trade";
    case zk::KindInput::OrderBook: return "OrderBook";
    case zk::KindInput::Tick: return "Tick";
    case zk::KindInput::Derivatives: return "Derivatives";
    case zk::KindInput::CrossSection: return "CrossSection";
  }
  return "?";
}

bool same_bits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

// Every step's value and outputs, flattened: none is NaN with no outputs after it.
std::vector<double> trace(zk::Indicator& ind, const std::vector<zk::test::Step>& steps) {
  std::vector<double> out;
  for (const zk::test::Step& step : steps) {
    const std::optional<double> v = ind.update(step.context());
    out.push_back(v.value_or(std::nan("")));
    out.push_back(v ? 1.0 : 0.0);
    if (v) {
      const zk::OutputView o = ind.outputs();
      out.insert(out.end(), o.values.begin(), o.values.end());
    }
  }
  return out;
}

bool same_trace(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!same_bits(a[i], b[i])) return false;
  }
  return true;
}

// Whether swapping the high and low of every fifth candle (a candle no check
// accepts) changes nothing the kind gives.
bool reads_close_only(const std::string& kind, const std::vector<double>& params,
                      const std::vector<zk::test::Step>& steps) {
  auto plain = zk::build_indicator(kind, params);
  auto swapped = zk::build_indicator(kind, params);
  std::vector<zk::test::Step> bent = steps;
  for (std::size_t i = 2; i < bent.size(); i += 5) {
    zk::Candle& c = bent[i].candle;
    if (c.high > c.low) std::swap(c.high, c.low);
  }
  return same_trace(trace(**plain, steps), trace(**swapped, bent));
}

std::optional<std::vector<double>> parse_params(const std::string& text) {
  std::vector<double> out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string item = text.substr(at, comma - at);
    char* end = nullptr;
    const double v = std::strtod(item.c_str(), &end);
    if (item.empty() || end != item.c_str() + item.size()) return std::nullopt;
    out.push_back(v);
    at = comma + 1;
  }
  return out;
}

void probe(const std::string& kind, const std::vector<double>& params) {
  auto built = zk::build_indicator(kind, params);
  if (!built.ok()) {
    std::cout << "error\t" << built.error().text() << '\n';
    return;
  }
  zk::Indicator& ind = **built;
  const std::size_t warmup = ind.warmup_period();
  const std::size_t length = std::min<std::size_t>(20000, std::max<std::size_t>(400, 3 * warmup + 100));
  const std::vector<zk::test::Step> steps = zk::test::random_steps(0xd0c5u, length);

  std::vector<std::string_view> names;
  std::vector<bool> always_equal;
  std::size_t valued = 0;
  for (const zk::test::Step& step : steps) {
    const std::optional<double> v = ind.update(step.context());
    if (!v) continue;
    ++valued;
    const zk::OutputView o = ind.outputs();
    if (names.empty() && o.size() > 0) {
      names.assign(o.names.begin(), o.names.end());
      always_equal.assign(o.size(), true);
    }
    for (std::size_t i = 0; i < always_equal.size() && i < o.size(); ++i) {
      if (!same_bits(o.values[i], *v)) always_equal[i] = false;
    }
  }
  std::cout << "ok\t" << warmup << '\t';
  for (std::size_t i = 0; i < names.size(); ++i) std::cout << (i ? "," : "") << names[i];
  std::cout << '\t';
  bool first = true;
  for (std::size_t i = 0; i < always_equal.size(); ++i) {
    if (!always_equal[i]) continue;
    std::cout << (first ? "" : ",") << i;
    first = false;
  }
  std::cout << '\t' << valued << '\t' << (reads_close_only(kind, params, steps) ? 1 : 0) << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc == 2 ? argv[1] : "";
  if (mode == "table") {
    for (const zk::KindEntry& e : zk::kind_table()) {
      std::cout << e.name << '\t' << e.canonical << '\t' << input_word(e.input) << '\n';
    }
    return 0;
  }
  if (mode == "probe") {
    for (std::string line; std::getline(std::cin, line);) {
      const std::size_t tab = line.find('\t');
      const std::string kind = line.substr(0, tab);
      const auto params = parse_params(tab == std::string::npos ? "" : line.substr(tab + 1));
      if (!params) {
        std::cout << "error\tunreadable parameters\n";
      } else {
        probe(kind, *params);
      }
      std::cout.flush();
    }
    return 0;
  }
  std::fprintf(stderr, "usage: kind_facts table | kind_facts probe < requests\n");
  return 2;
}
