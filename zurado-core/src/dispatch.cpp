/*
 * Turns a command text into a response. `run` first offers a text holding an unescaped "build"
 * string to `command_build_text`; otherwise it parses the whole text and looks its "cmd" up in a
 * table of handlers sorted by name. `dispatch` turns any failure into the in-band error object.
 * The engine's construction, its spec replacement and the readers of members shared by several
 * commands are here too.
 */
#include <algorithm>
#include <array>

#include "engine.hpp"
#include "json_reader.hpp"
#include "json_writer.hpp"
#include "text.hpp"

namespace zk {
namespace {

using json::Value;

// Only the states go; the spec and feed rules stay as they are.
CommandResult command_reset(Engine& engine, const Value&) {
  engine.states.clear();
  return Response::fixed(kOkResponse);
}

// The spec is read, validated and its feed rules derived before `replace_spec`, which cannot fail,
// so a rejected spec leaves the engine untouched.
CommandResult command_set_spec(Engine& engine, const Value& request) {
  auto spec = read_spec_value(request);
  if (!spec) return std::move(spec).error();
  if (auto e = validate_spec(*spec)) return std::move(*e);
  FeedRules rules = FeedRules::of(spec->features);
  engine.replace_spec(std::move(spec).value(), std::move(rules));
  return Response::fixed(kOkResponse);
}

CommandResult command_version(Engine&, const Value&) { return Response::fixed(kVersionResponse); }

using Handler = CommandResult (*)(Engine&, const Value&);

struct Command {
  std::string_view name;
  Handler handler;
};

// Sorted by name for the lookup.
constexpr std::array<Command, 10> kCommands{{
    {"anomaly", &command_anomaly},
    {"build", &command_build},
    {"cluster", &command_cluster},
    {"feed", &command_feed},
    {"feed_batch", &command_feed_batch},
    {"reset", &command_reset},
    {"set_spec", &command_set_spec},
    {"similar", &command_similar},
    {"vector", &command_vector},
    {"version", &command_version},
}};
// The `lower_bound` in `run` needs this order; a table entry out of order stops the build instead
// of silently missing lookups.
static_assert(std::ranges::is_sorted(kCommands, {}, &Command::name));

// Whether the text holds the string "build" as written without escapes, as
// every "build" that the workers read does. The search starts from the
// letter, which other commands seldom hold, unlike the quote.
bool holds_build(std::string_view text) {
  // The word with its closing quote; the opening quote is checked at each match. Example: in
  // {"cmd":"build"} the match is preceded by a quote, so true; in "rebuild" the match is preceded
  // by 'e', and the search goes on from the next byte.
  constexpr std::string_view kWord = "build\"";
  for (std::size_t at = text.find(kWord); at != std::string_view::npos; at = text.find(kWord, at + 1)) {
    if (at > 0 && text[at - 1] == '"') return true;
  }
  return false;
}

CommandResult run(std::string_view text, Engine& engine) {
  if (holds_build(text)) {
    // Nothing comes back when the text is no such command or only a whole-text reading can tell
    // its answer; the ordinary path below then answers it.
    if (auto built = command_build_text(engine, text)) return std::move(*built);
  }
  auto request = json::parse(text);
  if (!request) return ZuradoError::parse(request.error(), text);
  const auto cmd = request->string_member("cmd");
  if (!cmd) return ZuradoError::missing("cmd");
  const auto it = std::ranges::lower_bound(kCommands, *cmd, {}, &Command::name);
  // `lower_bound` yields the first name not below `cmd`, so the equality test is what tells a
  // found command from the next larger name.
  if (it == kCommands.end() || it->name != *cmd) return ZuradoError::bad_spec(fill("unknown cmd: {}", {*cmd}));
  return it->handler(engine, *request);
}

}  // namespace

Result<Engine, ZuradoError> Engine::open(std::string_view spec_text) {
  auto spec = read_spec_text(spec_text);
  if (!spec) return std::move(spec).error();
  if (auto e = validate_spec(*spec)) return std::move(*e);
  Engine engine;
  // The rules are derived from `spec->features` before the spec is moved into the engine.
  engine.feed_rules = FeedRules::of(spec->features);
  engine.spec = std::move(spec).value();
  return engine;
}

void Engine::replace_spec(ZuradoSpec&& new_spec, FeedRules&& rules) noexcept {
  spec = std::move(new_spec);
  feed_rules = std::move(rules);
  // The states are cleared with the swap, so none survives into the new spec.
  states.clear();
}

Response dispatch(std::string_view command_text, Engine& engine) {
  auto result = run(command_text, engine);
  if (!result) return Response::owned(error_response(result.error()));
  return std::move(result).value();
}

std::string error_response(const ZuradoError& error) {
  json::Writer w;
  w.begin_object().key("error").string(error.text()).key("ok").boolean(false).end_object();
  return w.take();
}

Result<std::string_view, ZuradoError> request_symbol(const Value& request) {
  const auto symbol = request.string_member("symbol");
  if (!symbol) return ZuradoError::missing("symbol");
  return *symbol;
}

Result<std::uint64_t, ZuradoError> request_k(const Value& request) {
  const Value* k = request.find("k");
  // Any kind other than UInt, or no member at all, answers "missing k".
  if (k == nullptr || k->kind() != Value::Kind::UInt) return ZuradoError::missing("k");
  return k->as_uint();
}

}  // namespace zk
