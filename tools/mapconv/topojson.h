#pragma once
// Reading TopoJSON: the arcs (quantized and delta-coded when the topology
// has a transform) and the geometries of one named object.
#include <string>

#include "tools/mapconv/topology.h"

namespace mapconv {

// False with a message when the text is not a topology holding that object.
bool ReadTopoJson(const std::string& text, const std::string& object, Topology* out, std::string* error);

}  // namespace mapconv
