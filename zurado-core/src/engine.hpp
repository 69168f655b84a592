#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine_error.hpp"
#include "feeds.hpp"
#include "result.hpp"
#include "spec.hpp"
#include "state.hpp"

namespace zk {

// Symbol to state, ordered by the symbols' bytes.
using StateMap = std::map<std::string, SymbolState, std::less<>>;

// What one handle holds: the spec, what is derived from it once, and the
// per-symbol states.
struct Engine {
  ZuradoSpec spec;
  FeedRules feed_rules;
  StateMap states;

  // Reads and validates a spec text; a failure is the constructor's error.
  static Result<Engine, ZuradoError> open(std::string_view spec_text);
  // Puts a validated spec in place and drops every state; cannot fail.
  void replace_spec(ZuradoSpec&& spec, FeedRules&& rules) noexcept;
};

// A response text. The fixed answers are static texts, so a command that
// changed the state answers without allocating.
class Response {
 public:
  static Response fixed(std::string_view text) { return Response(text, {}); }
  static Response owned(std::string text) { return Response({}, std::move(text)); }

  std::string_view text() const { return fixed_.empty() ? std::string_view(owned_) : fixed_; }
  bool is_fixed() const { return !fixed_.empty(); }

 private:
  Response(std::string_view fixed, std::string owned) : fixed_(fixed), owned_(std::move(owned)) {}
  std::string_view fixed_;
  std::string owned_;
};

inline constexpr std::string_view kOkResponse = "{\"ok\":true}";
#define ZK_VERSION_TEXT "0.1.1"
inline constexpr std::string_view kVersion = ZK_VERSION_TEXT;
inline constexpr std::string_view kVersionResponse = "{\"version\":\"" ZK_VERSION_TEXT "\"}";

using CommandResult = Result<Response, ZuradoError>;

// Runs one command text against the engine and answers its response, or the
// in-band error object when it fails. A failing command leaves the engine as
// it was ("feed_batch" keeps the steps before its failing one). An exhausted
// allocation escapes as std::bad_alloc with the engine unchanged.
Response dispatch(std::string_view command_text, Engine& engine);

// The in-band error object {"error":...,"ok":false}.
std::string error_response(const ZuradoError& error);

// The members shared by several commands.
Result<std::string_view, ZuradoError> request_symbol(const json::Value& request);
Result<std::uint64_t, ZuradoError> request_k(const json::Value& request);

// One handler per command, each in the file of its work.
CommandResult command_feed(Engine& engine, const json::Value& request);
CommandResult command_feed_batch(Engine& engine, const json::Value& request);
CommandResult command_build(Engine& engine, const json::Value& request);
// "build" with its "data" object read from the text by the workers, with the
// answer and the effect of the command above; nothing when the text is no
// such command, or when only reading the whole text first can tell its
// answer.
std::optional<CommandResult> command_build_text(Engine& engine, std::string_view text);
CommandResult command_vector(Engine& engine, const json::Value& request);
CommandResult command_similar(Engine& engine, const json::Value& request);
CommandResult command_cluster(Engine& engine, const json::Value& request);
CommandResult command_anomaly(Engine& engine, const json::Value& request);

}  // namespace zk
