#include "engine.hpp"

namespace zk {

// The rebuild of every symbol from whole histories comes with the worker
// pool; until then only the member is checked.
CommandResult command_build(Engine&, const json::Value& request) {
  if (request.find("data") == nullptr) return ZuradoError::missing("data");
  return ZuradoError::bad_spec("build is not available yet");
}

}  // namespace zk
