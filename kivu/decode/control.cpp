// The packets that end the decoding at once, by their information field:
//
//   KB2QRY>KIVU:?KIVU?                  general query (any case): answered
//   KB2QRY>KIVU:?WX? is anyone there    weather query: the own position
//                                       beacon within 30 s, when the own
//                                       symbol (column 37) is "_"
//   KB3SYM>KIVU:!KIVU1<ABCDEFGHIJKLMNO  the symbols by SSID: exactly 22
//                                       characters, 8-22 the 15 symbols
//   KB4INH>KIVU:!KIVUM>abcd347efgh12ijkl829mnop22
//     remote transmit-inhibit: 19-20 the hour (shown at row 12 when it is
//     this hour), 12-14 and 25-27 two numbers whose product is the guard,
//     32-33 the day of month; with all three right transmitting stops
//   KB5PNG>KIVU:Ping! anyone            ping ("Ping! " first): a tone, not
//                                       again within 10 s
//   KB6WX>KIVU:*A108500000012           raw weather records, by first
//                                       characters and length: "#" or "*"
//     and 14, "$ULT" and 49 (53, 57), "!!" and 42 (46, 50); decoded in
//     weather_reports.cpp
#include "kivu/decode/control.h"

#include <string_view>

#include "shared/text/basic.h"

namespace kivu {
namespace {

using textutil::Mid;
using textutil::MidView;

// text == upper, the letters of text in either case (upper is in capitals).
bool EqualsIgnoringCase(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
    if (c != upper[i]) return false;
  }
  return true;
}

// The symbols by SSID: exactly 22 characters.
bool SsidTable(std::string_view info, ControlEvents* events) {
  if (!info.starts_with("!KIVU1<") || info.size() != 22) return false;
  events->push_back({ControlKind::kSsidTable, Mid(info, 8, 15), 0});
  return true;
}

// A remote transmit-inhibit of this hour is shown; with the key of this day
// the transmissions stop.
bool RemoteInhibit(std::string_view info, const ControlContext& ctx, ControlEvents* events) {
  if (!info.starts_with("!KIVUM>") || MidView(info, 19, 2) != ctx.hour) return false;
  events->push_back({ControlKind::kInhibitShown, std::string(info), 0});
  if (!InhibitKeyMatches(std::string(info), ctx.hour, ctx.day, ctx.inhibit_guard)) return false;
  events->push_back({ControlKind::kInhibit, "", 0});
  return true;
}

bool RawWeather(const PacketLine& pkt, ControlEvents* events) {
  const int length = RawWeatherLength(static_cast<int>(pkt.InfoView().size()));
  const bool hash = (pkt.Type1 == "#" || pkt.Type1 == "*") && length == 14;
  const bool ultimeter = pkt.Type4 == "$ULT" && length == 49;
  const bool double_bang = pkt.Type2 == "!!" && length == 42;
  if (!hash && !ultimeter && !double_bang) return false;
  events->push_back({ControlKind::kRawWeather, "", length});
  return true;
}

// By the first information character, which tells the forms apart.
bool Classify(const PacketLine& pkt, const ControlContext& ctx, ControlEvents* events) {
  switch (pkt.Type1.empty() ? '\0' : pkt.Type1[0]) {
    case '?':
      if (EqualsIgnoringCase(pkt.Type6, "?KIVU?")) {
        events->push_back({ControlKind::kGeneralQuery, "", 0});
        return true;
      }
      if (pkt.Type4 == "?WX?" && ctx.own_symbol_weather) {
        events->push_back({ControlKind::kWeatherQuery, "", 0});
        return true;
      }
      return false;
    case '!': {
      const std::string_view info = pkt.InfoView();
      if (pkt.Type4 == "!KIV" && (SsidTable(info, events) || RemoteInhibit(info, ctx, events))) return true;
      return RawWeather(pkt, events);
    }
    case 'P':
      if (pkt.Type6 == "Ping! " && !ctx.ping_quiet) {
        events->push_back({ControlKind::kPing, "", 0});
        return true;
      }
      return false;
    default:
      return RawWeather(pkt, events);
  }
}

}  // namespace

int RawWeatherLength(int length) {
  if (length == 46 || length == 50) return 42;
  if (length == 53 || length == 57) return 49;
  return length;
}

bool InhibitKeyMatches(const std::string& info, const std::string& hour, const std::string& day, int guard) {
  if (!info.starts_with("!KIVUM>") || MidView(info, 19, 2) != hour || MidView(info, 32, 2) != day) return false;
  const double product = textutil::Val(MidView(info, 12, 3)) * textutil::Val(MidView(info, 25, 3));
  return product == static_cast<double>(guard);
}

bool MayBeControl(const PacketLine& pkt) {
  // "?KIVU?", "?WX?", "!KIV...", "!!", "Ping! ", "#", "*", "$ULT".
  if (pkt.Type1.empty()) return false;
  switch (pkt.Type1.view()[0]) {
    case '?': case '!': case 'P': case '#': case '*': case '$': return true;
    default: return false;
  }
}

ControlEvents DecodeControl(const PacketLine& pkt, const ControlContext& ctx, bool* ends) {
  ControlEvents events;
  if (!MayBeControl(pkt)) {
    *ends = false;
    return events;
  }
  *ends = Classify(pkt, ctx, &events);
  return events;
}

}  // namespace kivu
