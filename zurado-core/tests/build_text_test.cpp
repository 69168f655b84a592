#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "build.hpp"
#include "engine.hpp"
#include "json_reader.hpp"
#include "pool.hpp"

namespace zk {
namespace {

constexpr std::string_view kSpec = R"({"features":[["price","close"],["indicator","Sma",[3]]],"symbols":["A"]})";
const std::string C = "[1,1,2,0.5,1.5]";

Engine fresh_engine() {
  auto engine = Engine::open(kSpec);
  EXPECT_TRUE(engine);
  Engine e = std::move(engine).value();
  // Some state of before, which a failing build keeps.
  EXPECT_EQ(dispatch(R"({"cmd":"feed","symbol":"OLD","candle":[1,1,2,0.5,1.5]})", e).text(), kOkResponse);
  return e;
}

// The answer of the build as the whole text read first into a tree gives it.
std::string tree_answer(Engine& engine, std::string_view text) {
  auto request = json::parse(text);
  if (!request) return error_response(ZuradoError::parse(request.error(), text));
  auto result = command_build(engine, *request);
  return result ? std::string(result->text()) : error_response(result.error());
}

// Symbol, steps and vector of every state.
std::string states_of(const Engine& engine) {
  std::string out;
  for (const auto& [symbol, state] : engine.states) {
    out += symbol + ":" + std::to_string(state.steps());
    if (const auto v = state.vector()) {
      for (double x : *v) {
        out += ' ';
        out += std::to_string(x);
      }
    }
    out += ";";
  }
  return out;
}

// Six symbols of 25 candles written shorter than their records: most of them
// are let go after their checks and read again at their replay. Candle i of
// symbol s closes at (7i + s) mod 10.
std::string compact_build() {
  std::string text = R"({"cmd":"build","data":{)";
  for (int s = 0; s < 6; ++s) {
    text += s == 0 ? "\"" : ",\"";
    text += static_cast<char>('A' + s);
    text += "\":[";
    for (int i = 0; i < 25; ++i) {
      text += i == 0 ? "[" : ",[";
      text += std::to_string(i) + ",1,2,0," + std::to_string((i * 7 + s) % 10) + "]";
    }
    text += "]";
  }
  return text + "}}";
}

enum class Path { Workers, Whole };

struct Case {
  std::string text;
  Path path;  // whether the workers answer, or only the whole text can tell
};

// A build of symbol A with these candles, and a member after "data" that
// leaves room enough after every row for the plain reading of numbers.
Case padded(const std::string& candles, std::size_t room = 60) {
  return {R"({"cmd":"build","data":{"A":)" + candles + R"(},"pad":")" + std::string(room, ' ') + "\"}",
          Path::Workers};
}

// The texts where reading on the workers could part from reading the whole
// text first: every answer and every state after it must be the tree's.
TEST(BuildText, AnswersAsTheWholeTextRead) {
  const std::string deep = std::string(125, '[') + std::string(125, ']');
  const std::string compact = compact_build();
  const std::string too_deep = std::string(126, '[') + std::string(126, ']');
  const Case cases[] = {
      {R"({"cmd":"build","data":{"A":[)" + C + "," + C + R"(],"B":[)" + C + "]}}", Path::Workers},
      {"{ \"data\" : {\n \"B\" : [ " + C + " , " + C + " ] ,\n\"A\":[]\r\n\t} , \"cmd\" : \"build\" }  \n",
       Path::Workers},
      {R"({"cmd":"build","data":{}})", Path::Workers},
      {compact, Path::Workers},
      // A syntax error late in the text, after good symbols.
      {R"({"cmd":"build","data":{"A":[)" + C + R"(],"B":[)" + C + R"(]},"x":[1,2})", Path::Workers},
      {R"({"cmd":"build","data":{"A":[)" + C + R"(]}} x)", Path::Workers},
      {R"({"cmd":"build","data":{"A":[)" + C + R"(]},})", Path::Workers},
      {R"({"cmd":"build","data":{"A":[)" + C + R"(],"B":[[1,1,2,0.5,1.5],[2,1,2,0.5,01]]}})", Path::Workers},
      {R"({"cmd":"build","data":{"A":[)" + C + R"(],"B":[[1,1,2,0.5,1e400]]}})", Path::Workers},
      {R"({"cmd":"build" "data":{"A":[)" + C + "]}}", Path::Workers},
      // A failing value before the text's own failure: the value's comes first.
      {R"({"cmd":"build","data":{"A":[1 2]},})", Path::Workers},
      // A symbol that fails its checks before a malformed one, and before one
      // that is no history.
      {R"({"cmd":"build","data":{"A":{"candles":[)" + C + R"(],"derivs":[]},"B":[[1,1,2,0.5,1.5}]}})",
       Path::Workers},
      {R"({"cmd":"build","data":{"A":{"candles":[)" + C + R"(],"derivs":[]},"B":[[1,1,2]]}})", Path::Workers},
      // Checks in byte order, whatever the text's order.
      {R"({"cmd":"build","data":{"B":{"candles":[)" + C + R"(],"books":[]},"A":{"candles":[)" + C +
           R"(],"derivs":[]}}})",
       Path::Workers},
      {R"({"cmd":"build","data":{"\u00e9":{"candles":[)" + C + R"(],"derivs":[]},"z":{"candles":[)" + C +
           R"(],"books":[]}}})",
       Path::Workers},
      // Repeated symbols: the last counts; an earlier one's syntax still does.
      {R"({"cmd":"build","data":{"A":[[1,1,2,0.5,1.5]],"A":[)" + C + "," + C + "," + C + "]}}", Path::Workers},
      {R"({"cmd":"build","data":{"A":5,"A":[)" + C + "]}}", Path::Workers},
      {R"({"cmd":"build","data":{"A":[1,2,],"A":[)" + C + "]}}", Path::Workers},
      // Escapes in symbols: compared and ordered unescaped.
      {R"({"cmd":"build","data":{"\u0042":[)" + C + R"(],"A\"":[)" + C + R"(],"B":[)" + C + "," + C + "]}}",
       Path::Workers},
      {R"({"cmd":"build","data":{"B":[)" + C + "," + C + R"(],"\u0042":[)" + C + R"(],"\ud83d\ude00":[]}})",
       Path::Workers},
      {R"({"cmd":"build","data":{"\q":[]}})", Path::Workers},
      // Brackets and quotes inside strings of a value.
      {R"({"cmd":"build","data":{"A":{"candles":[)" + C + R"(],"note":"x]\"}[\\"}}})", Path::Workers},
      // Repeated "data" and "cmd".
      {R"({"cmd":"build","data":{"A":[1,}],"data":{"B":[)" + C + "]}}", Path::Workers},
      {R"({"data":{"A":[)" + C + R"(]},"cmd":"build","data":{"B":[)" + C + "]}}", Path::Workers},
      {R"({"cmd":"reset","data":{"A":[)" + C + R"(]},"cmd":"build"})", Path::Workers},
      {R"({"cmd":"build","data":{"A":[)" + C + R"(]},"data":[]})", Path::Whole},
      {R"({"cmd":"build","data":{"A":[)" + C + R"(]},"data":null})", Path::Whole},
      // Candles in every form, members repeated or unknown.
      {R"({"cmd":"build","data":{"A":[{"time":1,"open":1,"high":2,"low":0.5,"close":"x","close":1.5,)"
       R"("extra":[{"a":[1]}]},[2,1,2,0.5,1.5,7]]}})",
       Path::Workers},
      {R"({"cmd":"build","data":{"A":[{"time":1,"open":1,"high":2,"low":0.5,"close":1.5,"close":"x"}]}})",
       Path::Workers},
      {R"({"cmd":"build","data":{"A":[{"time":1,"open":1,"high":2,"low":0.5}]}})", Path::Workers},
      {R"({"cmd":"build","data":{"A":[[1.0,1,2,0.5,1.5]]}})", Path::Workers},
      {R"({"cmd":"build","data":{"A":[[9223372036854775808,1,2,0.5,1.5]]}})", Path::Workers},
      {R"({"cmd":"build","data":{"A":[[-9223372036854775808,1,2,0.5,1.5],[-0,1,2,0.5,1.5]]}})", Path::Workers},
      {R"({"cmd":"build","data":{"A":[[1,1,2,0.5,1.5,1,1]]}})", Path::Workers},
      {R"({"cmd":"build","data":{"A":[[1,1,2,0.5,1.5]],"B":[[]],"C":[[[1,1,2,0.5,1.5]],null,null]}})",
       Path::Workers},
      {R"({"cmd":"build","data":{"A":[[)" + C + R"(],null,[[0.001,100,100,100,5,1,1,1,1,0,0]]]}})", Path::Workers},
      // Rows with room after them, most read on the plain path, among rows in
      // the forms it leaves to the general reader.
      padded("[[1,1,2,0.5,1.5],[2, 1,2,0.5,1.5],[3,1e0,2,0.5,1.5,7],[4,1,2,0.5,1.5,7.25],"
             R"({"time":5,"open":1,"high":2,"low":0.5,"close":1.5},[6,1.12345678,2,0.5,1.5],)"
             "[7,1,2,0.5,9007199254740.993],[8,-1,2,-1.5,-0.0,0],[9 ,1,2,0.5,1.5 ],[10,1,2,0.5,1.5]]"),
      padded("[[1,1,2,0.5,1.5],[2, 1,2,0.5,1.5],[3,1e0,2,0.5,1.5,7],[4,1,2,0.5,1.5,7.25],[5,1,2,0.5,-0,0],"
             "[6,1.12345678,2,0.5,1.5],[7,1,2,0.5,1.5,1234567.1234567],[8,1,2,0.5,1.5]]",
             100),
      padded("[[1,1,2,0.5,1.5],[2,1,2,0.5,01]]", 100),
      padded("[[1,1,2,0.5,1.5],[2,1,2,0.5,1.5,]]", 100),
      padded("[[1,1,2,0.5,1.5],[1700000000000000,1,2,0.5,1.5]]"),
      padded("[[1,1,2,0.5,1.5],[2.0,1,2,0.5,1.5]]"),
      padded("[[1,1,2,0.5,1.5],[-0,1,2,0.5,1.5]]"),
      padded("[[1,1,2,0.5,1.5],[2,01,2,0.5,1.5]]"),
      padded("[[1,1,2,0.5,1.5],[2,1.,2,0.5,1.5]]"),
      padded("[[1,1,2,0.5,1.5],[2,1,2,0.5]]"),
      padded("[[1,1,2,0.5,1.5],[2,1,2,0.5,1.5,1,1]]"),
      padded("[[1,1,2,0.5,1.5],[2,1,2,0.5,1.5,]]"),
      padded("[[1,1,2,0.5,1.5],[2,1,2,0.5,\"1.5\"]]"),
      // Values that end where their brackets do not say, or nowhere.
      {R"({"cmd":"build","data":{"A":12a}})", Path::Whole},
      {R"({"cmd":"build","data":{"A":tru}})", Path::Workers},
      {R"({"cmd":"build","data":{"A":[[1,1,2,0.5,1.5])", Path::Workers},
      {R"({"cmd":"build","data":{"A":"abc)", Path::Workers},
      {R"({"cmd":"build","data":{"A":)", Path::Workers},
      {R"({"cmd":"build","data":{"A":[1]]}})", Path::Workers},
      // Nesting: 127 levels in all are read, a 128th fails at its bracket.
      {R"({"cmd":"build","data":{"A":)" + deep + "}}", Path::Workers},
      {R"({"cmd":"build","data":{"A":)" + too_deep + "}}", Path::Workers},
  };
  for (const Case& c : cases) {
    Engine by_tree = fresh_engine();
    Engine by_workers = fresh_engine();
    const std::string expected = tree_answer(by_tree, c.text);
    auto answer = command_build_text(by_workers, c.text);
    EXPECT_EQ(answer.has_value(), c.path == Path::Workers) << c.text;
    EXPECT_EQ(std::string(dispatch(c.text, by_workers).text()), expected) << c.text;
    EXPECT_EQ(states_of(by_workers), states_of(by_tree)) << c.text;
  }
}

// The same histories, or the same failure, for any number of workers.
TEST(BuildText, AnyWorkerCountReadsTheSame) {
  std::mt19937 rng(5);
  std::string text = R"({"cmd":"build","data":{)";
  for (int s = 0; s < 40; ++s) {
    text += (s == 0 ? "\"S" : ",\"S") + std::to_string(s * 7 % 40) + "\":[";
    const int n = static_cast<int>(rng() % 30);
    for (int i = 0; i < n; ++i) {
      text += (i == 0 ? "[" : ",[") + std::to_string(i) + ",1.25,2.5,0.75," + std::to_string(rng() % 1000) + "e-2]";
    }
    text += "]";
  }
  const FeedRules rules = FeedRules::of({});
  for (const std::string& tail : {std::string("}}"), std::string(R"(,"S5":[[1,2]],"S7":[1]}})")}) {
    const std::string whole = text + tail;
    std::string expected;
    for (std::size_t workers : {0u, 1u, 3u, 8u}) {
      WorkerPool pool(workers);
      auto build = TextBuild::scan(whole);
      ASSERT_TRUE(build);
      auto read = build->read(pool, rules);
      ASSERT_TRUE(read);
      std::string got;
      if (*read) {
        // Which histories are let go to bound the memory depends on the order
        // the workers finish in; the replay reads those again, and so does this.
        for (std::size_t i = 0; i < (*read)->size(); ++i) {
          const CheckedHistory h = build->let_go(i) ? build->read_again(i, rules) : (**read)[i];
          got += std::string(h.symbol) + ":";
          for (const Candle& c : h.series.candles) got += std::to_string(c.time) + "," + std::to_string(c.close) + ";";
        }
      } else {
        got = read->error().text();
      }
      if (workers == 0) expected = got;
      EXPECT_EQ(got, expected) << workers << " workers";
    }
  }
}

// Histories let go to bound the memory come back whole when read again.
TEST(BuildText, HistoriesLetGoAreReadAgain) {
  const std::string text = compact_build();
  WorkerPool pool(3);
  auto build = TextBuild::scan(text);
  ASSERT_TRUE(build);
  auto read = build->read(pool, FeedRules::of({}));
  ASSERT_TRUE(read && *read);
  ASSERT_EQ((*read)->size(), 6u);
  std::size_t let_go = 0;
  for (std::size_t s = 0; s < 6; ++s) {
    const CheckedHistory& held = (**read)[s];
    EXPECT_EQ(held.symbol, std::string(1, static_cast<char>('A' + s)));
    const CheckedHistory history = build->let_go(s) ? build->read_again(s, FeedRules::of({})) : held;
    if (build->let_go(s)) {
      ++let_go;
      EXPECT_TRUE(held.series.candles.empty());
    }
    ASSERT_EQ(history.series.candles.size(), 25u) << s;
    for (std::size_t i = 0; i < 25; ++i) {
      EXPECT_EQ(history.series.candles[i].time, static_cast<std::int64_t>(i));
      EXPECT_EQ(history.series.candles[i].close, static_cast<double>((i * 7 + s) % 10));
    }
  }
  // The records take nearly four times the text: most go.
  EXPECT_GE(let_go, 3u);
}

}  // namespace
}  // namespace zk
