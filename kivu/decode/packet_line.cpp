#include "kivu/decode/packet_line.h"

#include "shared/text/basic.h"

namespace kivu {

std::string PacketLine::Info() const { return std::string(InfoView()); }

std::string_view PacketLine::InfoView() const {
  return InfoPos > 0 ? textutil::MidView(line, InfoPos + 1) : std::string_view();
}

void PacketLine::TakeTypes() {
  const std::string_view info = InfoView();
  Type1.assign(textutil::LeftView(info, 1));
  Type2.assign(textutil::LeftView(info, 2));
  Type4.assign(textutil::LeftView(info, 4));
  Type6.assign(textutil::LeftView(info, 6));
}

void PacketLine::Clear() {
  line.clear();
  SrcCall.clear();
  GtPos = 0;
  InfoPos = 0;
  Destination.clear();
  DestHead.clear();
  Path.clear();
  Accept = 0;
  Type1.clear();
  Type2.clear();
  Type4.clear();
  Type6.clear();
  BottomLabel.assign(kFreshLabel);
  CurPos = -1;
  CurLatest = -1;
  IsObject = false;
  StoreStatus = true;
  StatusText.clear();
  PlotLine.clear();
  PlotRequest = false;
}

}  // namespace kivu
