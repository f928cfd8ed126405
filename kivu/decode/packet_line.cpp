/*
 * Copies the information field out, so it outlives rewrites of line, and resets a packet line for
 * reuse.
 */
#include "kivu/decode/packet_line.h"

namespace kivu {

std::string PacketLine::Info() const { return std::string(InfoView()); }

void PacketLine::Clear() {
  line.clear();
  SrcCall.clear();
  GtPos = 0;
  InfoPos = 0;
  Path.clear();
  DestLength = 0;
  Accept = 0;
  Type1.clear();
  Type2.clear();
  Type4.clear();
  Type6.clear();
  BottomLabel.assign(kFreshLabel);
  CurPos = -1;
  CurLatest = -1;
  IsObject = false;
  // Starts true because PositionStep only ever clears it.
  StoreStatus = true;
  StatusText.clear();
  PlotLine.clear();
  PlotRequest = false;
}

}  // namespace kivu
