#include "engine.hpp"

namespace zk {

// k-means over the ready symbols comes with the normalisation; until then
// only the member is checked.
CommandResult command_cluster(Engine&, const json::Value& request) {
  auto k = request_k(request);
  if (!k) return std::move(k).error();
  return ZuradoError::bad_spec("cluster is not available yet");
}

}  // namespace zk
