#pragma once

#include "engine.hpp"
#include "normalize.hpp"

namespace zk {

// The ready symbols of the engine, in byte order, with their vectors
// normalised by the spec's normalisation; the symbols are views into the
// state map's keys.
ReadyVectors normalized_ready_vectors(const Engine& engine);

}  // namespace zk
