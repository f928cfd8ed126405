// Items and objects, as heard and as decoded:
//   KB9OBJ>KIVU:)AIDSTN!4500.00N/09300.00W-First aid
//   KB9OBJ>KIVU:;AIDSTN   *221200z4500.00N/09300.00W-First aid
//   AIDSTN    >KIVU:*221200z4500.00N/09300.00W-First aid     ...     <OBJ>
//   object information: 1 ";", 2-10 name, 11 "*" live or "_" killed, 12-18
//   time stamp, 19-26 latitude (26 N or S, else no object), then as a
//   position report.  An item (")" name "!" position) is first written as a
//   live object with the Zulu stamp.  The object then reads as a packet from
//   the object itself: name, blank, the header from its ">" to ":", the
//   information from the "*" or "_" on, and "<" + the sender's last three
//   characters + ">" at information position 66.
#include "kivu/decode/object.h"

#include <string_view>
#include <utility>

#include "shared/text/basic.h"

namespace kivu {
namespace {

using textutil::Instr;
using textutil::Left;
using textutil::Mid;
using textutil::MidView;

constexpr int kObjectMarkAt = 66;   // information position of "<" + sender + ">"
constexpr int kPadding = 80;

// The object form as a packet from the object itself: name + " " + the
// header from ">" to ":" + the information from the "*" or "_" on, with the
// sender's mark at information position 66.  False when the latitude letter
// is not where an object has it.
bool RewriteObject(PacketLine& pkt) {
  const std::string_view info = pkt.InfoView();
  const std::string_view lat_letter = MidView(info, 26, 1);
  if (lat_letter != "N" && lat_letter != "S") return false;
  const std::string_view name = MidView(info, 2, 9);
  const std::string_view header = MidView(pkt.line, pkt.GtPos + 1, pkt.InfoPos - pkt.GtPos);
  const std::string mark = "<" + textutil::Right(textutil::RtrimView(pkt.SrcCall), 3) + ">";
  std::string line;
  line.reserve(name.size() + 1 + header.size() + info.size() + kPadding);
  line += name;
  line += ' ';
  line += header;
  line += MidView(info, 11);
  line.append(kPadding, ' ');
  pkt.GtPos = 10;
  pkt.InfoPos = 10 + static_cast<int>(header.size());
  const std::size_t mark_at = static_cast<std::size_t>(pkt.InfoPos + kObjectMarkAt - 1);
  if (line.size() >= mark_at + mark.size()) line.replace(mark_at, mark.size(), mark);
  pkt.SrcCall.assign(name);  // name views the old line: taken before the line is replaced
  pkt.line = std::move(line);
  pkt.IsObject = true;
  pkt.TakeTypes();
  return true;
}

}  // namespace

std::string ItemAsObject(const std::string& info, const std::string& zulu_stamp) {
  const int bang = Instr(info, "!");
  if (Left(info, 1) != ")" || bang == 0) return info;
  const std::string name = Mid(info, 2, bang - 2);
  return ";" + Left(name + textutil::Space(9), 9) + "*" + zulu_stamp + Mid(info, bang + 1);
}

ObjectState RewriteItemOrObject(PacketLine& pkt, const std::string& zulu_stamp) {
  if (pkt.Type1 == ")" && Instr(pkt.InfoView(), "!") > 0) {
    const std::string object = ItemAsObject(pkt.Info(), zulu_stamp);
    pkt.line.resize(static_cast<std::size_t>(pkt.InfoPos));
    pkt.line += object;
    pkt.TakeTypes();
  }
  const std::string_view live_mark = MidView(pkt.InfoView(), 11, 1);
  const char live = live_mark.empty() ? ' ' : live_mark[0];
  if (pkt.Type1 != ";" || (live != '*' && live != '_')) return ObjectState::kNone;
  if (!RewriteObject(pkt)) return ObjectState::kNone;
  return live == '_' ? ObjectState::kKilled : ObjectState::kLive;
}

}  // namespace kivu
