// Name matching, the aliases, the kind table against the full vocabulary, and
// the classifier that reads the same rows.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "factory.hpp"

namespace zk {
namespace {

// One row of all_kinds.tsv after its name: the input word and the kind list (group) the kind
// belongs to.
struct Known {
  std::string input;
  std::string group;
};

// Reads the table file once, through a function-local static filled by the lambda. Blank lines and
// lines starting with '#' are skipped. Each row is split on tabs into name, input and group. A
// repeated name keeps its last row, and a file that cannot be opened gives an empty map, which the
// count test below then fails.
const std::map<std::string, Known>& vocabulary() {
  static const std::map<std::string, Known> all = [] {
    std::map<std::string, Known> out;
    std::ifstream in(std::string(ZK_TEST_DATA_DIR) + "/data/all_kinds.tsv");
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream row(line);
      std::string name, input, group;
      // A row with fewer tab-separated fields leaves the later strings empty, so its input word
      // matches no KindInput.
      std::getline(row, name, '\t');
      std::getline(row, input, '\t');
      std::getline(row, group, '\t');
      out[name] = {input, group};
    }
    return out;
  }();
  return all;
}

// Spells each KindInput the way the input column of the file does. "?" is returned only for a
// value outside the listed enumerators.
std::string input_word(KindInput k) {
  switch (k) {
    case KindInput::None: return "None";
    case KindInput::Candle: return "Candle";
    case KindInput::Reference: return "Reference";
    case KindInput::Trade: return "Trade";
    case KindInput::OrderBook: return "OrderBook";
    case KindInput::Tick: return "Tick";
    case KindInput::Derivatives: return "Derivatives";
    case KindInput::CrossSection: return "CrossSection";
  }
  return "?";
}

TEST(KindTable, VocabularyHasAllKinds) {
  EXPECT_EQ(vocabulary().size(), 495u);
}

// Alias rows are exactly those with input None. Every other row must be its own canonical name, be
// found in the file, and carry the same input word.
TEST(KindTable, EveryRowIsAKnownKindWithItsInput) {
  for (const KindEntry& e : kind_table()) {
    if (e.input == KindInput::None) {
      EXPECT_NE(e.name, e.canonical) << "an alias row must point at another kind";
      continue;
    }
    EXPECT_EQ(e.name, e.canonical);
    auto it = vocabulary().find(std::string(e.name));
    ASSERT_NE(it, vocabulary().end()) << e.name << " is not a kind";
    EXPECT_EQ(input_word(e.input), it->second.input) << e.name;
  }
}

// Kind lists whose kinds are still being written; each leaves this set in the
// change that completes it.
const std::set<std::string> kInProgress = {};

// Counts, per group, the kinds the table builds against all the kinds the file lists. A group with
// none built, or one in kInProgress, is skipped; otherwise a shortfall fails once and then names
// each missing kind.
TEST(KindTable, FamiliesAreCompleteOnceStarted) {
  std::map<std::string, std::pair<int, int>> groups;  // built, total
  std::set<std::string_view> built;
  for (const KindEntry& e : kind_table()) built.insert(e.name);
  for (const auto& [name, known] : vocabulary()) {
    auto& g = groups[known.group];
    ++g.second;
    if (built.count(name)) ++g.first;
  }
  for (const auto& [group, counts] : groups) {
    if (counts.first == 0 || kInProgress.count(group)) continue;
    EXPECT_EQ(counts.first, counts.second) << "kind list " << group << " is incomplete";
    if (counts.first == counts.second) continue;
    for (const auto& [name, known] : vocabulary()) {
      if (known.group == group && !built.count(name)) ADD_FAILURE() << "missing: " << name;
    }
  }
}

// Every None row must be one of these two aliases. Building one with no parameters fails on the
// first parameter, and the message names the canonical kind rather than the alias.
TEST(KindTable, AliasesBuildTheirCanonicalKind) {
  const std::map<std::string_view, std::string_view> aliases = {{"Bollinger", "BollingerBands"},
                                                                {"Macd", "MacdIndicator"}};
  for (const KindEntry& e : kind_table()) {
    if (e.input != KindInput::None) continue;
    auto it = aliases.find(e.name);
    ASSERT_NE(it, aliases.end()) << e.name << " is not an alias";
    EXPECT_EQ(e.canonical, it->second);
    // An alias's errors name the canonical kind.
    auto r = build_indicator(e.name, std::vector<double>{});
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text(),
              "invalid parameters for indicator " + std::string(it->second) + ": missing parameter #0");
  }
}

TEST(Factory, UnknownNamesRepeatTheNameAsGiven) {
  // Passed as const char*, "Sm\0a" is read only up to its NUL, so it arrives as "Sm".
  const char* names[] = {"", "sma", "SMA", " Sma", "Sma ", "S", "Smaa", "AutocorrelationPeriodogramX",
                         "Sm\0a"};
  for (const char* n : names) {
    auto r = build_indicator(n, std::vector<double>{3});
    ASSERT_FALSE(r.ok()) << n;
    EXPECT_EQ(r.error().text(), std::string("unknown indicator type: ") + n);
    EXPECT_FALSE(indicator_input_kind(n).has_value());
  }
  // A name with an embedded NUL is compared by its bytes, not as a C string.
  auto r = build_indicator(std::string_view("Sma\0", 4), std::vector<double>{3});
  ASSERT_FALSE(r.ok());
  // The error's indicator field keeps all four bytes, NUL included.
  EXPECT_EQ(r.error().indicator, std::string("Sma\0", 4));
}

TEST(Factory, ReadsEveryPositionBeforeJudging) {
  // The warm-up of 3 shows that the first entry was taken as the period.
  auto r = build_indicator("Sma", std::vector<double>{3, 99});  // surplus entries are ignored
  ASSERT_TRUE(r.ok());
  EXPECT_EQ((*r)->warmup_period(), 3u);
  auto two = build_indicator("Sma", std::vector<double>{3});
  ASSERT_TRUE(two.ok());
  EXPECT_NE(r->get(), two->get()) << "each build gives its own instance";
}

// Reference kinds classify as Candle input, and indicator_needs_reference is true only for them.
// Kinds absent from the table, the aliases among them, classify as nothing.
TEST(Classifier, BuiltKindsHaveTheirInputAndOthersNone) {
  std::set<std::string_view> built;
  for (const KindEntry& e : kind_table()) built.insert(e.name);
  const std::map<std::string, InputKind> words = {
      {"Candle", InputKind::Candle},       {"Reference", InputKind::Candle},
      {"Trade", InputKind::Trade},         {"OrderBook", InputKind::OrderBook},
      {"Tick", InputKind::Tick},           {"Derivatives", InputKind::Derivatives},
      {"CrossSection", InputKind::CrossSection}};
  for (const auto& [name, known] : vocabulary()) {
    const auto got = indicator_input_kind(name);
    if (!built.count(name)) {
      EXPECT_FALSE(got.has_value()) << name;
      continue;
    }
    ASSERT_TRUE(got.has_value()) << name;
    EXPECT_EQ(*got, words.at(known.input)) << name;
    EXPECT_EQ(indicator_needs_reference(name), known.input == "Reference") << name;
  }
  EXPECT_FALSE(indicator_input_kind("Macd").has_value());
  EXPECT_FALSE(indicator_input_kind("Bollinger").has_value());
  // "beta" is not a table name, so no reference is needed.
  EXPECT_FALSE(indicator_needs_reference("beta"));
}

}  // namespace
}  // namespace zk
