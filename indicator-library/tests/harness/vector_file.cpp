/*
 * Reads the line-oriented .vec format into VectorCase and ErrorRow records, and loads every such
 * file once per process. parse_vector_file treats the first word of a line as a key: `case` opens
 * a new case, `error` adds a free-standing row, and any other key appends to the current case. A
 * case is checked by check_case only when the next case starts or the file ends, so its per-bar
 * rows are compared in length only after the whole case has been read. all_vectors merges the
 * parsed files, and close_enough compares results under a case's tolerance.
 */
#include "vector_file.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zk::test {
namespace {

// Bars read from `close` or `bars` are one minute apart: bar i gets time i x 60000 unless a `time`
// row overrides it.
constexpr std::int64_t kBarMillis = 60'000;

// Every parse failure becomes a runtime_error prefixed with "file:line: ".
[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
  throw std::runtime_error(file + ":" + std::to_string(line) + ": " + what);
}

// Splits on whitespace; blank text gives an empty list.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The whole word must be consumed, so "1.5x" fails, and from_chars rejects a leading '+'. A value
// outside the double range, such as "1e400", sets an error code and fails too.
double number(const std::string& w, const std::string& file, int line) {
  if (w == "nan") return std::nan("");
  if (w == "inf") return INFINITY;
  if (w == "-inf") return -INFINITY;
  double x = 0.0;
  const auto res = std::from_chars(w.data(), w.data() + w.size(), x);
  if (res.ec != std::errc() || res.ptr != w.data() + w.size()) fail(file, line, "not a number: " + w);
  return x;
}

// A time in milliseconds: a whole number within the signed 64-bit range, read
// as an integer so that the ends of the range are exact.
std::int64_t whole_number(const std::string& w, const std::string& file, int line) {
  // "1.5" stops parsing at '.', so it fails rather than being truncated; a value beyond the int64
  // range also fails.
  std::int64_t x = 0;
  const auto res = std::from_chars(w.data(), w.data() + w.size(), x);
  if (res.ec != std::errc() || res.ptr != w.data() + w.size()) fail(file, line, "not a whole number: " + w);
  return x;
}

// "-" marks a bar without a value.
std::optional<double> maybe_number(const std::string& w, const std::string& file, int line) {
  if (w == "-") return std::nullopt;
  return number(w, file, line);
}

// Side inputs carry the time of their bar, which `time` may set after them.
void stamp_side_inputs(VectorCase& c) {
  // Only indices that have a bar are stamped; a side-input list of the wrong length is rejected by
  // check_case right after.
  for (std::size_t i = 0; i < c.bars.size(); ++i) {
    const std::int64_t t = c.bars[i].time;
    if (i < c.derivs.size() && c.derivs[i]) c.derivs[i]->timestamp = t;
    if (i < c.trades.size()) {
      for (TradePrint& p : c.trades[i]) p.timestamp = t;
    }
    if (i < c.sections.size() && c.sections[i]) c.sections[i]->timestamp = t;
  }
}

// The entries of a per-bar key: comma-separated groups of numbers and words,
// "-" for a bar without the input.
std::vector<std::vector<std::string>> bar_groups(const std::string& rest) {
  // Empty groups are dropped, so "1 2,,3 4" gives two groups; a bar without the input must be
  // written "-".
  std::vector<std::vector<std::string>> out;
  std::istringstream groups(rest);
  for (std::string group; std::getline(groups, group, ',');) {
    auto w = words(group);
    if (!w.empty()) out.push_back(std::move(w));
  }
  return out;
}

bool absent(const std::vector<std::string>& group) { return group.size() == 1 && group[0] == "-"; }

// Stamps first, because `time` rows may come after the side-input rows. Side-input lists may be
// empty, meaning the input is never given, but value and every output must have one entry per bar.
// An output may be none where value has a number, but not the reverse.
void check_case(VectorCase& c) {
  stamp_side_inputs(c);
  const std::size_t n = c.bars.size();
  if (n == 0) fail(c.file, c.line, "case " + c.kind + " has no bars");
  if (c.source.empty()) fail(c.file, c.line, "case " + c.kind + " does not say where its numbers come from");
  if (c.value.size() != n) {
    fail(c.file, c.line, "case " + c.kind + ": " + std::to_string(c.value.size()) + " values for " +
                             std::to_string(n) + " bars");
  }
  if (!c.reference.empty() && c.reference.size() != n) fail(c.file, c.line, "reference length differs from bars");
  if (!c.derivs.empty() && c.derivs.size() != n) fail(c.file, c.line, "deriv length differs from bars");
  if (!c.books.empty() && c.books.size() != n) fail(c.file, c.line, "book length differs from bars");
  if (!c.trades.empty() && c.trades.size() != n) fail(c.file, c.line, "trades length differs from bars");
  if (!c.sections.empty() && c.sections.size() != n) fail(c.file, c.line, "section length differs from bars");
  for (const ExpectedOutput& o : c.outputs) {
    if (o.values.size() != n) fail(c.file, c.line, "output " + o.name + " length differs from bars");
    for (std::size_t i = 0; i < n; ++i) {
      if (o.values[i] && !c.value[i]) fail(c.file, c.line, "output " + o.name + " expected where value is none");
    }
  }
}

}  // namespace

// Side inputs are attached only where present, as pointers into this case's vectors, so a context
// stays valid only while the case is alive and unchanged.
BarContext VectorCase::context(std::size_t i) const {
  BarContext ctx{bars[i]};
  if (i < reference.size()) ctx.reference = reference[i];
  if (i < derivs.size() && derivs[i]) ctx.derivs = &*derivs[i];
  if (i < books.size() && books[i]) ctx.book = &*books[i];
  if (i < trades.size()) ctx.trades = trades[i];
  if (i < sections.size() && sections[i]) ctx.cross_section = &*sections[i];
  return ctx;
}

// Parameters are printed with the stream's default six significant digits, and every
// non-alphanumeric character becomes '_'; for example, kind Sma with params {2.5} gives "Sma_2_5".
std::string VectorCase::label() const {
  std::string s = kind;
  for (double p : params) {
    std::ostringstream o;
    o << p;
    s += "_" + o.str();
  }
  for (char& ch : s) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return s;
}

VectorFile parse_vector_file(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  // Messages name the file without its directory.
  const std::string file = std::filesystem::path(path).filename().string();
  VectorFile out;
  // Points into out.cases; it is taken again after each emplace_back, since growth may move the
  // cases.
  VectorCase* current = nullptr;
  int line_no = 0;
  for (std::string line; std::getline(in, line);) {
    ++line_no;
    const auto first = line.find_first_not_of(" \t");
    // Blank lines and lines whose first non-blank character is '#' are skipped; a '#' later in a
    // line is part of the line.
    if (first == std::string::npos || line[first] == '#') continue;
    const auto key_end = line.find_first_of(" \t", first);
    const std::string key = line.substr(first, key_end == std::string::npos ? std::string::npos : key_end - first);
    const std::string rest = key_end == std::string::npos ? "" : line.substr(key_end + 1);

    // Format "error Kind p1 p2 => text", where the text is everything after " => " verbatim; e.g.
    // "error Sma 0 => bad" gives kind Sma, params {0} and text "bad". Error rows neither close nor
    // need a case.
    if (key == "error") {
      const auto arrow = rest.find(" => ");
      if (arrow == std::string::npos) fail(file, line_no, "error row without ' => '");
      const auto w = words(rest.substr(0, arrow));
      if (w.empty()) fail(file, line_no, "error row without a kind");
      ErrorRow row{file, line_no, w[0], {}, rest.substr(arrow + 4)};
      for (std::size_t i = 1; i < w.size(); ++i) row.params.push_back(number(w[i], file, line_no));
      out.errors.push_back(std::move(row));
      continue;
    }
    if (key == "case") {
      // The previous case is checked before a new one starts.
      if (current) check_case(*current);
      const auto w = words(rest);
      if (w.empty()) fail(file, line_no, "case without a kind");
      out.cases.emplace_back();
      current = &out.cases.back();
      current->file = file;
      current->line = line_no;
      current->kind = w[0];
      for (std::size_t i = 1; i < w.size(); ++i) current->params.push_back(number(w[i], file, line_no));
      continue;
    }
    if (!current) fail(file, line_no, "'" + key + "' outside a case");
    VectorCase& c = *current;
    if (key == "source") {
      c.source = rest;
    } else if (key == "tol") {
      c.tolerance = number(words(rest).at(0), file, line_no);
    } else if (key == "events") {
      c.waits_for_event = true;
    } else if (key == "close") {
      for (const auto& w : words(rest)) {
        const double x = number(w, file, line_no);
        const auto t = static_cast<std::int64_t>(c.bars.size()) * kBarMillis;
        c.bars.push_back(Candle{t, x, x, x, x, 0.0});
      }
    } else if (key == "bars") {
      // Comma-separated groups of five; since times come from the current bar count, `close` and
      // `bars` rows can be mixed and times continue across them.
      std::istringstream groups(rest);
      for (std::string group; std::getline(groups, group, ',');) {
        const auto w = words(group);
        if (w.empty()) continue;
        if (w.size() != 5) fail(file, line_no, "a bar is 'open high low close volume'");
        const auto t = static_cast<std::int64_t>(c.bars.size()) * kBarMillis;
        c.bars.push_back(Candle{t, number(w[0], file, line_no), number(w[1], file, line_no),
                                number(w[2], file, line_no), number(w[3], file, line_no),
                                number(w[4], file, line_no)});
      }
    } else if (key == "time") {
      const auto w = words(rest);
      // Times apply to the last bars given, so `time` follows its bars.
      if (w.size() > c.bars.size()) fail(file, line_no, "more times than bars");
      // With 5 bars, "time 10 20" sets bars 3 and 4.
      const std::size_t start = c.bars.size() - w.size();
      for (std::size_t i = 0; i < w.size(); ++i) {
        c.bars[start + i].time = whole_number(w[i], file, line_no);
      }
    } else if (key == "reference") {
      for (const auto& w : words(rest)) c.reference.push_back(maybe_number(w, file, line_no));
    } else if (key == "deriv") {
      for (const auto& g : bar_groups(rest)) {
        if (absent(g)) {
          // "-" adds an empty entry; a full tick's timestamp is left 0 here and set by
          // stamp_side_inputs.
          c.derivs.emplace_back();
          continue;
        }
        if (g.size() != 11) fail(file, line_no, "a derivatives tick is eleven numbers");
        double v[11];
        for (int k = 0; k < 11; ++k) v[k] = number(g[k], file, line_no);
        c.derivs.push_back(DerivativesTick{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], 0});
      }
    } else if (key == "book") {
      for (const auto& g : bar_groups(rest)) {
        if (absent(g)) {
          c.books.emplace_back();
          continue;
        }
        OrderBook book;
        // Price-size pairs fill the bids until '/', then the asks, so "100 1 / 102 1" gives one
        // level a side, and "/" alone gives a book with both sides empty.
        std::vector<Level>* side = &book.bids;
        for (std::size_t k = 0; k < g.size(); ++k) {
          if (g[k] == "/") {
            if (side == &book.asks) fail(file, line_no, "a book has one '/' between bids and asks");
            side = &book.asks;
            continue;
          }
          // Rejects a price with no size before it or before the '/'.
          if (k + 1 >= g.size() || g[k + 1] == "/") fail(file, line_no, "a level is 'price size'");
          side->push_back(Level{number(g[k], file, line_no), number(g[k + 1], file, line_no)});
          ++k;
        }
        if (side != &book.asks) fail(file, line_no, "a book is 'bids / asks'");
        c.books.push_back(std::move(book));
      }
    } else if (key == "trades") {
      for (const auto& g : bar_groups(rest)) {
        // One list per group, so a "-" bar still takes its slot with no trades.
        c.trades.emplace_back();
        if (absent(g)) continue;
        if (g.size() % 3 != 0) fail(file, line_no, "a trade is 'price size buy|sell'");
        for (std::size_t k = 0; k < g.size(); k += 3) {
          if (g[k + 2] != "buy" && g[k + 2] != "sell") fail(file, line_no, "a trade's side is buy or sell");
          c.trades.back().push_back(TradePrint{number(g[k], file, line_no), number(g[k + 1], file, line_no),
                                               g[k + 2] == "buy" ? TradeSide::Buy : TradeSide::Sell, 0});
        }
      }
    } else if (key == "section") {
      for (const auto& g : bar_groups(rest)) {
        if (absent(g)) {
          c.sections.emplace_back();
          continue;
        }
        if (g.size() % 4 != 0) fail(file, line_no, "a member is 'change volume new_high new_low'");
        CrossSection section;
        for (std::size_t k = 0; k < g.size(); k += 4) {
          // The flag fields read as true for any nonzero number.
          section.members.push_back(CrossSectionMember{number(g[k], file, line_no), number(g[k + 1], file, line_no),
                                                       number(g[k + 2], file, line_no) != 0.0,
                                                       number(g[k + 3], file, line_no) != 0.0});
        }
        c.sections.push_back(std::move(section));
      }
    } else if (key == "value") {
      for (const auto& w : words(rest)) c.value.push_back(maybe_number(w, file, line_no));
    } else if (key == "out") {
      auto w = words(rest);
      if (w.empty()) fail(file, line_no, "out without a name");
      // Repeated `out` rows with the same name extend one series, so a long series can span
      // several lines.
      auto it = std::find_if(c.outputs.begin(), c.outputs.end(),
                             [&](const ExpectedOutput& o) { return o.name == w[0]; });
      if (it == c.outputs.end()) {
        c.outputs.push_back({w[0], {}});
        // The iterator is taken again because push_back may have reallocated outputs.
        it = c.outputs.end() - 1;
      }
      for (std::size_t i = 1; i < w.size(); ++i) it->values.push_back(maybe_number(w[i], file, line_no));
    } else {
      fail(file, line_no, "unknown key '" + key + "'");
    }
  }
  if (current) check_case(*current);
  return out;
}

const VectorFile& all_vectors() {
  // A function-local static, so the directory is read once, on the first call, and its
  // initialisation is thread-safe; if parsing throws, the exception reaches the caller and the
  // next call tries again.
  static const VectorFile all = [] {
    namespace fs = std::filesystem;
    std::vector<fs::path> paths;
    // Only files ending in .vec directly in the vectors directory are read; subdirectories are not
    // searched.
    for (const auto& entry : fs::directory_iterator(fs::path(ZK_TEST_DATA_DIR) / "vectors")) {
      if (entry.path().extension() == ".vec") paths.push_back(entry.path());
    }
    // Sorting makes the order of cases independent of the directory listing.
    std::sort(paths.begin(), paths.end());
    VectorFile merged;
    for (const auto& p : paths) {
      VectorFile f = parse_vector_file(p.string());
      for (auto& c : f.cases) merged.cases.push_back(std::move(c));
      for (auto& e : f.errors) merged.errors.push_back(std::move(e));
    }
    return merged;
  }();
  return all;
}

// NaN matches only NaN, and exactly equal values pass, which includes -0 against 0. Otherwise the
// difference is bounded relative to the larger magnitude: expected 100, actual 100.5 and tolerance
// 0.01 give 0.5 <= 1.005, which passes.
bool close_enough(double expected, double actual, double tolerance) {
  if (std::isnan(expected) || std::isnan(actual)) return std::isnan(expected) && std::isnan(actual);
  if (expected == actual) return true;
  if (tolerance <= 0.0) return false;
  return std::fabs(expected - actual) <= tolerance * std::max(std::fabs(expected), std::fabs(actual));
}

}  // namespace zk::test
