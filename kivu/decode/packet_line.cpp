#include "kivu/decode/packet_line.h"

#include "shared/text/basic.h"

namespace kivu {

std::string PacketLine::Info() const { return InfoPos > 0 ? textutil::Mid(line, InfoPos + 1) : std::string(); }

void PacketLine::TakeTypes() {
  const std::string info = Info();
  Type1 = textutil::Left(info, 1);
  Type2 = textutil::Left(info, 2);
  Type4 = textutil::Left(info, 4);
  Type6 = textutil::Left(info, 6);
}

}  // namespace kivu
