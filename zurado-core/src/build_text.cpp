// "build" read from the command text by the workers. One pass on the calling
// thread reads the request as the reader would, except that of each member of
// "data" it only finds where the value ends; each symbol's value is then read
// straight into its history, and checked, on a worker. The answer is the one
// that reading the whole text first and checking the symbols one by one would
// give:
// - the text's syntax is judged by readers that stand where the reader of the
//   whole text would stand at each value, so the first failing value in text
//   order names the same byte with the same message;
// - then the first symbol in byte order whose value is no history, then the
//   first whose checks fail, whatever the order in which workers met them.
// Where a value's extent turns out to differ from the one found, only the
// whole text can tell the answer, and the caller reads it the usual way.

#include <algorithm>
#include <atomic>
#include <limits>

#include "build.hpp"
#include "engine.hpp"
#include "json_reader.hpp"
#include "pool.hpp"
#include "record_readers.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zk {
namespace {

using json::Reader;
using json::Value;

constexpr std::string_view kCmd = "cmd";
constexpr std::string_view kData = "data";
constexpr std::string_view kBuild = "build";
constexpr std::size_t kUnfinished = std::numeric_limits<std::size_t>::max();

// From this size of text on, the heap that a build freed is handed back.
// Below it the allocator keeps it for the next build, which then does not
// have the pages cleared and mapped again: a tenth of the work of a build.
constexpr std::size_t kLargeText = std::size_t{128} << 20;

// Hands the heap that a large build freed back to the system when it goes:
// the records of the symbols, freed on the workers as they are replayed,
// would otherwise stay with the process in the allocator's free lists.
class FreedHeapReturn {
 public:
  explicit FreedHeapReturn(bool large) : large_(large) {}
  FreedHeapReturn(const FreedHeapReturn&) = delete;
  FreedHeapReturn& operator=(const FreedHeapReturn&) = delete;
  ~FreedHeapReturn() {
#if defined(__GLIBC__)
    if (large_) malloc_trim(0);
#endif
  }

 private:
  bool large_;
};

// One value of a "data" object, not yet read, and what reading it showed of
// the text's syntax.
struct Span {
  enum class Form : std::uint8_t { Sound, Malformed, Elsewhere };

  std::size_t begin = 0;
  std::size_t end = kUnfinished;  // when well formed
  Form form = Form::Sound;
  json::Error error;  // Malformed: the reader's failure
};

}  // namespace

// The request as a build needs it.
struct TextBuild::Request {
  explicit Request(std::string_view text) : text(text), reader(text) {}

  std::string_view text;
  Reader reader;  // keeps the symbols that held escapes
  std::vector<Span> spans;  // the values of every "data" object, in text order
  // The members of the last "data" object by name, the last of repeated ones
  // kept, each with the index of its span as its value.
  std::vector<json::Member> symbols;
  int depth_left = 0;  // at the values of "data"
  std::optional<Value> cmd;  // the last "cmd"
  bool data_is_object = false;  // the last "data"
  // Where the reading stopped when it failed on its own, and whether it
  // stopped at a value whose end the text does not hold.
  std::optional<json::Error> failure;
  bool unfinished = false;
  // The symbols whose records were let go after their checks.
  std::vector<std::uint8_t> let_go;

  bool stopped() const { return failure || unfinished; }
};

namespace {

using Request = TextBuild::Request;

// Stops the reading of the request at a failure of its own.
bool stop(Request& request, json::Error e) {
  request.failure = std::move(e);
  return false;
}

// The object at the reader, read as the reader reads an object, but for its
// members' values, each taken by `take` after the colon. False when the
// reading stops.
template <class Take>
bool scan_object(Request& request, Take take) {
  Reader& r = request.reader;
  if (auto e = r.enter()) return stop(request, *e);
  for (bool first = true;;) {
    std::string_view name;
    auto more = r.next_member(first, name);
    if (!more) return stop(request, more.error());
    if (!*more) break;
    if (auto e = r.colon()) return stop(request, *e);
    if (!take(name)) return false;
  }
  r.leave();
  if (auto e = r.end_object()) return stop(request, *e);
  return true;
}

// The members of a "data" object, with their values' extents in place of
// the values.
bool scan_data(Request& request) {
  Reader& r = request.reader;
  request.depth_left = r.depth_left() - 1;  // inside the object
  std::vector<json::Member> members;
  const bool read = scan_object(request, [&](std::string_view name) {
    if (!r.skip_blanks()) return stop(request, r.peek_error(json::syntax::kEofValue));
    Span& span = request.spans.emplace_back();
    span.begin = r.position();
    const auto end = json::find_value_end(r.text(), span.begin);
    if (!end) {
      request.unfinished = true;
      return false;
    }
    span.end = *end;
    members.push_back(json::Member{name, Value(std::uint64_t{request.spans.size() - 1})});
    r.seek(span.end);
    return true;
  });
  if (!read) return false;
  members.resize(json::order_by_name(members));
  request.symbols = std::move(members);
  return true;
}

// The request object, read as the reader reads a command but for the values
// of "data". False when the text holds no object.
bool scan(Request& request) {
  Reader& r = request.reader;
  if (r.skip_blanks() != '{') return false;
  const bool read = scan_object(request, [&](std::string_view name) {
    if (name == kData && r.skip_blanks() == '{') {
      request.data_is_object = scan_data(request);
      return request.data_is_object;
    }
    auto value = r.read_value(json::Members::ByName);
    if (!value) return stop(request, value.error());
    if (name == kData) request.data_is_object = false;
    if (name == kCmd) request.cmd = *value;
    return true;
  });
  if (read) {
    if (auto e = r.end_document()) stop(request, *e);
  }
  return true;
}

// The value of a span as a tree, read where the reader of the whole text
// would have read it; the span learns what the reading showed.
std::optional<json::Document> read_span(std::string_view text, int depth_left, Span& span) {
  Reader r(text, span.begin, depth_left);
  auto value = r.read_value(json::Members::ByName);
  if (!value) {
    span.form = Span::Form::Malformed;
    span.error = std::move(value).error();
    return std::nullopt;
  }
  if (r.position() != span.end) {
    span.form = Span::Form::Elsewhere;
    return std::nullopt;
  }
  return json::Document(*value, r.take_arena());
}

// The memory the records of a history take, near enough: its lists, not
// what their entries hold in turn.
std::size_t record_bytes(const CheckedHistory& h) {
  const SymbolSeries& s = h.series;
  auto bytes = [](const auto& list) { return list ? list->size() * sizeof(list->front()) : 0; };
  return s.candles.size() * sizeof(Candle) + bytes(h.reference) + bytes(s.derivs) + bytes(s.books) +
         bytes(s.trades) + bytes(s.sections);
}

// The records held between the checks and the replay stay within this share
// of the text: 7/8, so that with the states and what each worker holds for
// a moment the peak stays below the text's size. Those past it are read
// again at their replay.
std::size_t record_budget(std::size_t text_size) { return text_size / 8 * 7; }

// One symbol: its history read and checked, or why not.
struct SymbolRead {
  bool untagged = false;
  std::optional<ZuradoError> refusal;
  CheckedHistory history;
};

void read_symbol(const Request& request, Span& span, std::string_view symbol, const FeedRules& rules,
                 SymbolRead& out) {
  const std::string_view text = request.text;
  std::optional<SymbolSeries> series;
  if (span.end != kUnfinished) {
    // Most values are plain candle lists: read straight from the text.
    Reader r(text, span.begin, request.depth_left);
    std::vector<Candle> candles;
    if (read_candles_text(r, candles) && r.position() == span.end) {
      candles.shrink_to_fit();  // the history is kept until the replay
      series = SymbolSeries{std::move(candles), {}, {}, {}, {}, {}};
    }
  }
  if (!series) {
    const auto value = read_span(text, request.depth_left, span);
    if (!value) return;
    series = read_symbol_input(*value);
    if (!series) {
      out.untagged = true;
      return;
    }
  }
  auto checked = check_history(SymbolData{symbol, std::move(*series)}, rules);
  if (checked) {
    out.history = std::move(checked).value();
  } else {
    out.refusal = std::move(checked).error();
  }
}

// The first value in text order that did not read as the reader of the
// whole text reads it, if any.
const Span* first_unsound(const Request& request) {
  const auto it = std::ranges::find_if(request.spans, [](const Span& s) { return s.form != Span::Form::Sound; });
  return it == request.spans.end() ? nullptr : &*it;
}

}  // namespace

TextBuild::TextBuild(std::unique_ptr<Request> request) : request_(std::move(request)) {}
TextBuild::TextBuild(TextBuild&&) noexcept = default;
TextBuild& TextBuild::operator=(TextBuild&&) noexcept = default;
TextBuild::~TextBuild() = default;

std::optional<TextBuild> TextBuild::scan(std::string_view text) {
  auto request = std::make_unique<Request>(text);
  if (!zk::scan(*request)) return std::nullopt;
  if (!request->stopped()) {
    const std::optional<Value>& cmd = request->cmd;
    const bool is_build = cmd && cmd->kind() == Value::Kind::String && cmd->as_string() == kBuild;
    if (!is_build || !request->data_is_object) return std::nullopt;
  }
  return TextBuild(std::move(request));
}

std::optional<Result<std::vector<CheckedHistory>, ZuradoError>> TextBuild::read(WorkerPool& pool,
                                                                                const FeedRules& rules) {
  Request& request = *request_;
  const std::string_view text = request.text;
  // The symbols kept, in byte order, then every other value. A text that
  // failed on its own has its values' syntax checked only.
  const std::size_t kept = request.stopped() ? 0 : request.symbols.size();
  std::vector<std::uint8_t> is_kept(request.spans.size(), 0);
  for (std::size_t i = 0; i < kept; ++i) is_kept[request.symbols[i].value.as_uint()] = 1;
  std::vector<std::size_t> others;
  for (std::size_t i = 0; i < request.spans.size(); ++i) {
    if (!is_kept[i]) others.push_back(i);
  }
  std::vector<SymbolRead> reads(kept);
  request.let_go.assign(kept, 0);
  const std::size_t budget = record_budget(text.size());
  std::atomic<std::size_t> held{0};
  auto task = [&](std::size_t i) {
    if (i < kept) {
      const json::Member& m = request.symbols[i];
      SymbolRead& read = reads[i];
      read_symbol(request, request.spans[m.value.as_uint()], m.name, rules, read);
      const std::size_t bytes = record_bytes(read.history);
      if (held.fetch_add(bytes, std::memory_order_relaxed) + bytes > budget) {
        held.fetch_sub(bytes, std::memory_order_relaxed);
        read.history = CheckedHistory{read.history.symbol, {}, {}};
        request.let_go[i] = 1;
      }
    } else {
      read_span(text, request.depth_left, request.spans[others[i - kept]]);
    }
    return true;
  };
  pool.run(kept + others.size(), task);

  if (const Span* unsound = first_unsound(request)) {
    if (unsound->form == Span::Form::Elsewhere) return std::nullopt;
    return ZuradoError::parse(unsound->error, text);
  }
  if (request.stopped()) {
    if (request.unfinished) return std::nullopt;
    return ZuradoError::parse(*request.failure, text);
  }
  for (const SymbolRead& read : reads) {
    if (read.untagged) return untagged_input();
  }
  std::vector<CheckedHistory> histories;
  histories.reserve(kept);
  for (SymbolRead& read : reads) {
    if (read.refusal) return std::move(*read.refusal);
    histories.push_back(std::move(read.history));
  }
  return histories;
}

bool TextBuild::let_go(std::size_t i) const { return request_->let_go[i] != 0; }

CheckedHistory TextBuild::read_again(std::size_t i, const FeedRules& rules) const {
  Request& request = *request_;
  const json::Member& m = request.symbols[i];
  SymbolRead read;
  read_symbol(request, request.spans[m.value.as_uint()], m.name, rules, read);
  return std::move(read.history);  // it passed its checks before, from the same text
}

std::optional<CommandResult> command_build_text(Engine& engine, std::string_view text) {
  const FreedHeapReturn freed(text.size() >= kLargeText);  // last to go
  auto build = TextBuild::scan(text);
  if (!build) return std::nullopt;
  PoolLease lease;
  auto histories = build->read(lease.pool(), engine.feed_rules);
  if (!histories) return std::nullopt;
  if (!*histories) return std::move(*histories).error();
  // Past the checks: the pool stays for the replay and the builds to come.
  lease.keep();
  std::vector<CheckedHistory>& held = **histories;
  std::vector<std::string> symbols;
  symbols.reserve(held.size());
  for (const CheckedHistory& h : held) symbols.emplace_back(h.symbol);
  // Each history is released as soon as it is replayed.
  auto states = replay_each(
      lease.pool(), engine.spec.features, held.size(),
      [&](std::size_t i) -> const CheckedHistory& {
        if (build->let_go(i)) held[i] = build->read_again(i, engine.feed_rules);
        return held[i];
      },
      [&](std::size_t i) { held[i] = {}; });
  if (!states) return std::move(states).error();
  // The new map is complete before it replaces the old one.
  StateMap fresh;
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    fresh.emplace_hint(fresh.end(), std::move(symbols[i]), std::move((*states)[i]));
  }
  engine.states.swap(fresh);
  return Response::fixed(kOkResponse);
}

}  // namespace zk
