#pragma once
// A monitor line as the header split leaves it, for the decoders' tests:
// GtPos, InfoPos (1-based), SrcCall blank-padded to 9 and the type texts.
#include <string>

#include "kivu/decode/packet_line.h"

namespace kivu::testing {

inline PacketLine Accepted(const std::string& line) {
  PacketLine pkt;
  pkt.line = line;
  pkt.GtPos = static_cast<int>(line.find('>'));
  pkt.InfoPos = static_cast<int>(line.find(':')) + 1;
  pkt.SrcCall = (line.substr(0, line.find('>')) + "         ").substr(0, 9);
  pkt.TakeTypes();
  return pkt;
}

}  // namespace kivu::testing
