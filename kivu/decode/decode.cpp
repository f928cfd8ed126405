// One line from the TNC: cleaned, recognised as a packet or as something
// else, and told as events (kivu/decode/decode.h).
//
// Cleaning: "p1 " or "p2 " (a dual-port TNC's port) is taken off, then
// everything in front of the first blank, "$", "%", "@", capital letter or
// digit (ANSI colour codes, "*" marks).  Lines that are not packets:
//   *** CONNECTED to KB1ABC        a connection: terminal mode
//   $GPGGA,120000,4500.00,N,...    NMEA from a GPS sharing the TNC port
//   \x02ARNAV DATA LINE            ARNAV data after STX (on a shared port)
//   %123/ Q5                       a DFjr bearing (bearing 2-4 after the
//                                  "%", quality 7 places on), under 12 long
//   ...Z at positions 46-47        a DX-cluster message line
// The short form a KIVU station sends about another station:
//   KIVU DE KB7DE 9!4500.00'09300.00(-x
//   becomes KB7DE-9>KIVU:!4500.00N/09300.00W-x
//   9-14 the call, 15 its SSID, 16 "!" (or "/" + DDHHMM + "z" for a timed
//   report); in the position "'" stands for "N/", "," for "S/", ")" for "E"
//   and "(" for "W".
// A line longer than 128 characters is labelled "Long" and dropped;
// everything else is a packet: its header split (DecodeHeader), then its
// dispatch (kivu/decode/packet_dispatch.h).
#include "kivu/decode/decode.h"

#include <optional>
#include <string_view>
#include <utility>

#include "kivu/decode/compressed_position.h"
#include "kivu/decode/packet_dispatch.h"
#include "kivu/decode/relayed_packet.h"
#include "shared/text/basic.h"
#include "shared/text/safe_text.h"

namespace kivu {

using namespace std::string_view_literals;
namespace {

using textutil::Left;
using textutil::Mid;

constexpr char kStx = 2;
constexpr char kEtx = 3;

bool StartsLine(unsigned char c) {
  return c == ' ' || c == '$' || c == '%' || c == '@' || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// ARNAV data after an STX in the first 7 characters (at the start or after an
// ETX), rewritten as a packet from the own call.
bool ArnavOnSharedPort(const DecodeContext& ctx, DecodeOutput& out) {
  const std::string head = Left(out.packet.line, 7);
  int stx = 0;
  for (int p = 1; p <= static_cast<int>(head.size()); ++p) {
    if (head[p - 1] == kStx && (p == 1 || head[p - 2] == kEtx)) {
      stx = p;
      break;
    }
  }
  if (stx == 0) return false;
  const std::string& own9 = ctx.header.own_call9;
  out.packet.line = own9 + ">KIVU:" + Mid(out.packet.line, stx);
  out.events.push_back(ArnavData{out.packet.line, static_cast<int>(own9.size()) + 6});
  return true;
}

// "%123/ Q5": the bearing 1-3 places after the "%", the quality 7 places on.
bool Dfjr(DecodeOutput& out) {
  const std::string& line = out.packet.line;
  if (line.size() >= 12) return false;
  const int pct = Left(line, 1) == "%" ? 1 : (Mid(line, 2, 1) == "%" ? 2 : 0);
  if (pct == 0) return false;
  const float bearing = static_cast<float>(textutil::Val(Mid(line, pct + 1, 3)));
  const int quality = static_cast<int>(textutil::Val(Mid(line, pct + 7, 1)));
  out.events.push_back(DfjrBearing{line, bearing, quality});
  return true;
}

// GPS data on the TNC port: an NMEA sentence, ARNAV data or a DFjr bearing.
bool SharedPortData(const DecodeContext& ctx, DecodeOutput& out) {
  if (!ctx.gps_on_tnc) return false;
  if (out.packet.line.starts_with("$") && textutil::MidView(out.packet.line, 7, 1) == "," && !ctx.nmea_pending) {
    out.events.push_back(NmeaLineHeard{out.packet.line, 0, textutil::Rtrim(ctx.header.own_call9)});
    out.packet.BottomLabel.clear();
    return true;
  }
  if (ctx.arnav_mode && ArnavOnSharedPort(ctx, out)) return true;
  return ctx.dfjr_on_tnc && Dfjr(out);
}

// The lines that are not packets; true when the line has been dealt with.
// A DX-cluster line candidate is handed on and decoding goes on as if it
// were not one: when the station takes it, the events after it are dropped.
bool NotAPacket(const DecodeContext& ctx, DecodeOutput& out) {
  const std::string& line = out.packet.line;
  if (line.size() > kLongestLine) {
    out.packet.BottomLabel = "Long"sv;
    return true;
  }
  if (textutil::MidView(line, 46, 2) == "Z ") out.events.push_back(DxMessageLine{line, 0, out.packet.BottomLabel.str()});
  if (SharedPortData(ctx, out)) return true;
  if (textutil::MidView(line, 4, 4) == "VTG," && ctx.nmea_waits_for_vtg) {
    out.packet.BottomLabel = "LN2:"sv;
    out.events.push_back(NmeaLineHeard{line, 0, textutil::Rtrim(ctx.header.own_call9)});
    return true;
  }
  return false;
}

// The position part of a "KIVU DE" line: "'" 7 places on stands for "N/"
// ("," for "S/"), ")" 16 places on for "E" ("(" for "W").
std::string ExpandDePosition(const std::string& pos) {
  const std::string ns = Mid(pos, 8, 1);
  const std::string ew = Mid(pos, 17, 1);
  const std::string lat_letter = ns == "'" ? "N/" : (ns == "," ? "S/" : "");
  const std::string lon_letter = ew == ")" ? "E" : (ew == "(" ? "W" : "");
  if (lat_letter.empty() || lon_letter.empty()) return pos;
  std::string text = Left(pos, 7) + lat_letter + Mid(pos, 9);
  text[17] = lon_letter[0];
  return text;
}

// The "p1 " or "p2 " a dual-port TNC prints in front of a line, taken off.
std::string_view WithoutPortPrefix(std::string_view line) {
  const bool prefix = line.size() >= 3 && line[0] == 'p' && (line[1] == '1' || line[1] == '2') && line[2] == ' ';
  return prefix ? line.substr(3) : line;
}

bool AllDigits(const std::string& text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return !text.empty();
}

// A packet whose information field is "}" + a whole packet relayed by its
// sender becomes that inner packet, the sender last in its path as a
// digipeater that has repeated it; a "}" that is not a relayed packet stays.
void OpenRelayed(std::string& line) {
  if (line.find('}') == std::string::npos) return;  // most lines: one scan
  const std::size_t colon = line.find(':', 6);
  const std::size_t gt = line.find('>');
  if (colon == std::string::npos || gt == std::string::npos || gt > colon) return;
  if (line.compare(colon + 1, 1, "}") != 0) return;
  std::string sender = line.substr(0, gt);
  if (sender.ends_with("*")) sender.pop_back();
  const std::optional<RelayedPacket> inner = UnwrapRelayed(std::string_view(line).substr(colon + 1), sender);
  if (inner) line = inner->MonitorLine();
}

}  // namespace

namespace {

// The cleaned line as a view into line.
std::string_view CleanedView(const std::string& line, bool keep_stx) {
  const std::string_view text = WithoutPortPrefix(line);
  std::size_t drop = 0;
  const std::size_t most = text.empty() ? 0 : text.size() - 1;
  while (drop < most) {
    const auto c = static_cast<unsigned char>(text[drop]);
    if (StartsLine(c) || (keep_stx && c == kStx)) break;
    ++drop;
  }
  return text.substr(drop);
}

}  // namespace

std::string CleanLine(const std::string& line, bool keep_stx) { return std::string(CleanedView(line, keep_stx)); }

std::string RewriteKivuDe(const std::string& line) {
  if (!line.starts_with("KIVU DE")) return line;
  const std::string source = textutil::Rtrim(Mid(line, 9, 6)) + "-" + Mid(line, 15, 1);
  const std::string kind = Mid(line, 16, 1);
  std::string info = Mid(line, 16);
  if (kind == "!") {
    info = "!" + ExpandDePosition(Mid(line, 17));
  } else if (kind == "/" && AllDigits(Mid(line, 17, 6)) && Mid(line, 17, 6).size() == 6) {
    info = "@" + Mid(line, 17, 6) + "z" + ExpandDePosition(Mid(line, 24));
  }
  return source + ">KIVU:" + info;
}

void ExpandCompressed(PacketLine& pkt) {
  // "!KIV..." is the station's own control packet, kept as text when refused.
  if (pkt.Type4 == "!KIV") return;
  const std::optional<std::string> text = ExpandCompressedReport(pkt.InfoView());
  if (!text) return;
  pkt.line.resize(static_cast<std::size_t>(pkt.InfoPos));
  pkt.line += *text;
  pkt.TakeTypes();
}

void DecodeOutput::Clear() {
  finished = true;
  events.clear();
  packet.Clear();
}

void Decode(const std::string& line, const DecodeContext& ctx, DecodeOutput& out) {
  out.Clear();
  out.packet.line.assign(CleanedView(line, ctx.gps_on_tnc && ctx.arnav_mode));
  if (ctx.view_page) out.events.push_back(ViewPageLine{textutil::InlineText<78>(out.packet.line)});
  if (out.packet.line.size() > kEchoFrom && ctx.tnc_side_active) {
    auto& echo = std::get<BottomEcho>(out.events.emplace_back(std::in_place_type<BottomEcho>));
    echo.text.assign(out.packet.line);
    echo.below_blank_past_text = textutil::HasBelowBlank(std::string_view(out.packet.line).substr(echo.text.size()));
  }
  // The connect notice starts with "*", which the cleaning takes off the front.
  const std::string_view notice = WithoutPortPrefix(line);
  if (notice.starts_with("*** CON") && !ctx.dozing) {
    out.events.push_back(ConnectNotice{std::string(notice)});
    out.finished = false;
    return;
  }
  if (NotAPacket(ctx, out)) return;
  if (out.packet.line.starts_with("KIVU DE")) out.packet.line = RewriteKivuDe(out.packet.line);
  OpenRelayed(out.packet.line);
  PacketLine& pkt = out.packet;
  DecodeHeader(pkt, ctx.header, &out.events);
  if (pkt.Accept != 0) DecodePacket(pkt, ctx, &out.events);
}

DecodeOutput Decode(const std::string& line, const DecodeContext& ctx) {
  DecodeOutput out;
  out.events.reserve(8);
  Decode(line, ctx, out);
  return out;
}

}  // namespace kivu
