#pragma once

#include <cstdint>
#include <vector>

#include "platform/nrbf/Model.h"

namespace orvane::nrbf {

// Writes the graph from `graph.root` as BinaryFormatter does: records in breadth-first
// discovery order, ids from one counter shared by objects and libraries (with the gaps the
// platform's writer leaves), strings and structs in place, a class described once and then
// referred to with ClassWithId, runs of null items folded. A graph the platform wrote and
// this library read comes out byte for byte as it went in.
//
// The graph must be well formed (indices in range, one value per member and per item);
// anything else throws std::invalid_argument.
std::vector<uint8_t> Write(const Graph& graph);

}  // namespace orvane::nrbf
