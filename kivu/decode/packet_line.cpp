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

}  // namespace kivu
