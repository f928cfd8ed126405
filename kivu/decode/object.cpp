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

#include <algorithm>
#include <array>
#include <string_view>

#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr std::size_t kObjectMarkAt = 66;  // information position of "<" + sender + ">"
constexpr std::size_t kPadding = 80;
constexpr std::size_t kNameWidth = 9;
constexpr std::size_t kObjectHead = 1 + kNameWidth;  // ";" + name
constexpr std::size_t kLatitudeLetter = 26;  // information position of the latitude's N or S

// The object form as a packet from the object itself: name + " " + the
// header from ">" to ":" + the information from the "*" or "_" on, with the
// sender's mark at information position 66.  False when the latitude letter
// is not where an object has it.  The line is rewritten where it stands.
bool RewriteObject(PacketLine& pkt) {
  const std::string_view info = pkt.InfoView();
  if (info.size() < kLatitudeLetter || (info[kLatitudeLetter - 1] != 'N' && info[kLatitudeLetter - 1] != 'S')) {
    return false;
  }
  // The name and the sender's mark, taken before the line changes.
  std::array<char, kNameWidth + 1> name_blank{};
  std::copy_n(info.begin() + 1, kNameWidth, name_blank.begin());
  name_blank[kNameWidth] = ' ';
  const std::string_view sender = textutil::RightView(textutil::RtrimView(pkt.SrcCall), 3);
  std::array<char, 5> mark{'<'};
  std::copy(sender.begin(), sender.end(), mark.begin() + 1);
  mark[1 + sender.size()] = '>';
  const std::size_t mark_size = sender.size() + 2;

  const auto info_at = static_cast<std::size_t>(pkt.InfoPos);
  // The header from ">" to ":" (none when the ":" stood before the ">").
  const std::size_t header_size = pkt.InfoPos > pkt.GtPos ? info_at - static_cast<std::size_t>(pkt.GtPos) : 0;
  std::string& line = pkt.line;
  line.erase(info_at, kObjectHead);
  line.replace(0, info_at - header_size, name_blank.data(), name_blank.size());
  line.append(kPadding, ' ');
  pkt.GtPos = static_cast<int>(kNameWidth + 1);
  pkt.InfoPos = pkt.GtPos + static_cast<int>(header_size);
  const std::size_t mark_at = static_cast<std::size_t>(pkt.InfoPos) + kObjectMarkAt - 1;
  if (line.size() >= mark_at + mark_size) line.replace(mark_at, mark_size, mark.data(), mark_size);
  pkt.SrcCall.assign(name_blank.data(), kNameWidth);
  pkt.IsObject = true;
  pkt.TakeTypes();
  return true;
}

// The first "!" of an item's information field (0-based), npos when there is none.
std::size_t ItemBang(std::string_view info) { return info.find('!'); }

}  // namespace

std::string ItemAsObject(std::string_view info, std::string_view zulu_stamp) {
  const std::size_t bang = ItemBang(info);
  if (!info.starts_with(')') || bang == std::string_view::npos) return std::string(info);
  const std::string_view name = info.substr(1, bang - 1).substr(0, kNameWidth);
  std::string object;
  object.reserve(info.size() + kNameWidth + zulu_stamp.size() + 2);
  object += ';';
  object += name;
  object.append(kNameWidth - name.size(), ' ');
  object += '*';
  object += zulu_stamp;
  object += info.substr(bang + 1);
  return object;
}

ObjectState RewriteItemOrObject(PacketLine& pkt, std::string_view zulu_stamp) {
  // Only ")" and ";" information fields are items or objects.
  const char type = pkt.Type1.size() == 1 ? pkt.Type1[0] : '\0';
  if (type != ')' && type != ';') return ObjectState::kNone;
  // An item rewritten as an object has its types taken once its line is done.
  bool item_rewritten = false;
  if (type == ')') {
    const std::string_view info = pkt.InfoView();
    const std::size_t bang = ItemBang(info);
    if (bang == std::string_view::npos) return ObjectState::kNone;
    if (info.starts_with(')')) {
      // ")" + name + "!" becomes ";" + name blank-padded to 9 + "*" + stamp, in place.
      const std::string_view name = info.substr(1, bang - 1).substr(0, kNameWidth);
      std::array<char, kObjectHead + 1> head{';'};
      std::copy(name.begin(), name.end(), head.begin() + 1);
      std::fill(head.begin() + 1 + static_cast<std::ptrdiff_t>(name.size()), head.end() - 1, ' ');
      head[kObjectHead] = '*';
      const auto info_at = static_cast<std::size_t>(pkt.InfoPos);
      pkt.line.replace(info_at, bang + 1, head.data(), head.size());
      pkt.line.insert(info_at + head.size(), zulu_stamp);
      item_rewritten = true;
    } else {
      pkt.TakeTypes();
    }
  }
  const std::string_view info = pkt.InfoView();
  const char live = info.size() >= 11 ? info[10] : ' ';
  const bool object_form = item_rewritten || pkt.Type1 == ";";
  if (!object_form || (live != '*' && live != '_') || !RewriteObject(pkt)) {
    if (item_rewritten) pkt.TakeTypes();
    return ObjectState::kNone;
  }
  return live == '_' ? ObjectState::kKilled : ObjectState::kLive;
}

}  // namespace kivu
