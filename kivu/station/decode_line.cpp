// One line from the TNC: cleaned, recognised as a packet or as something
// else, and handed on.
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
// everything else is a packet for ParseHeader and the dispatch.
#include "kivu/station/decode_line.h"

#include "kivu/station/not_yet_built.h"
#include "kivu/model/station.h"
#include "kivu/station/dispatch.h"
#include "kivu/station/hsp_port.h"
#include "kivu/decode/packet_line.h"
#include "kivu/station/parse_header.h"
#include "kivu/station/telemetry.h"
#include "kivu/station/terminal_mode.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

using textutil::Instr;
using textutil::Left;
using textutil::Mid;

constexpr char kStx = 2;
constexpr char kEtx = 3;
constexpr int kEchoColumn = 6;
constexpr int kLabelColumn = 2;
constexpr int kLastEchoColumn = 79;
constexpr std::size_t kEchoFrom = 12;  // lines longer than this are echoed
constexpr const char* kJunkNote = "Embedded Ctrl-Chars.  Packet not displayed";

bool StartsLine(unsigned char c) {
  return c == ' ' || c == '$' || c == '%' || c == '@' || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool ScreenQuiet(const Station& st) { return st.screen.Dozing || st.screen.CurrentPage == Page::kView; }

void PrintAt(Station& st, int row, int col, const std::string& text) {
  platform::Screen& s = *st.platform.screen;
  s.locate(row, col);
  s.print(text);
}

// The port carries the TNC (not the GPS side of a shared port).
bool TncSideActive(Station& st) { return st.settings.HspMode == 0 || !HspOnGps(st); }

bool ArnavOnSharedPort(Station& st, PacketLine& pkt) {
  const std::string head = Left(pkt.line, 7);
  int stx = 0;
  for (int p = 1; p <= static_cast<int>(head.size()); ++p) {
    if (head[p - 1] == kStx && (p == 1 || head[p - 2] == kEtx)) {
      stx = p;
      break;
    }
  }
  if (stx == 0) return false;
  const std::string own9 = st.tables.PosList[0].cols(1, 9);
  pkt.line = own9 + ">KIVU:" + Mid(pkt.line, stx);
  Route(st, "DecodeArnav", pkt.line);
  st.link.FollowUpLine = DecodeArnav(st, &pkt.line, static_cast<int>(own9.size()) + 6);
  pkt.BottomLabel = "ARN:" + own9 + " " + Mid(pkt.line, 16);
  return true;
}

bool DfjrBearing(Station& st, const PacketLine& pkt) {
  const std::string& line = pkt.line;
  if (line.size() >= 12) return false;
  const int pct = Left(line, 1) == "%" ? 1 : (Mid(line, 2, 1) == "%" ? 2 : 0);
  if (pct == 0) return false;
  const float bearing = static_cast<float>(textutil::Val(Mid(line, pct + 1, 3)));
  const int quality = static_cast<int>(textutil::Val(Mid(line, pct + 7, 1)));
  Route(st, "DfBearingReport", line);
  DfBearingReport(st, bearing, 1, quality, "/DFjr");
  return true;
}

// GPS data on the TNC port: an NMEA sentence, ARNAV data or a DFjr bearing.
bool SharedPortData(Station& st, PacketLine& pkt) {
  if (st.settings.GpsOnTnc == 0) return false;
  if (pkt.line.starts_with("$") && Mid(pkt.line, 7, 1) == "," && st.PendingLine.empty()) {
    DecoderResult result;
    Route(st, "DecodeNmea", pkt.line);
    DecodeNmea(st, pkt.line, 0, OwnCall(st), &result);
    pkt.BottomLabel.clear();
    return true;
  }
  if (st.settings.ArnavMode != 0 && ArnavOnSharedPort(st, pkt)) return true;
  return st.settings.DfOnTnc == TncDfUnit::kDfjr && DfjrBearing(st, pkt);
}

// The lines that are not packets; true when the line has been dealt with.
bool NotAPacket(Station& st, PacketLine& pkt) {
  const std::string& line = pkt.line;
  if (line.size() > kLongestLine) {
    pkt.BottomLabel = "Long";
    return true;
  }
  if (Mid(line, 46, 2) == "Z ") {
    Route(st, "CheckDxMsgLine", line);
    if (CheckDxMsgLine(st, line, 0)) return true;
  }
  if (SharedPortData(st, pkt)) return true;
  if (Mid(line, 4, 4) == "VTG," && NmeaWaitsForVtg(st)) {
    pkt.BottomLabel = "LN2:";
    DecoderResult result;
    Route(st, "DecodeNmea", line);
    DecodeNmea(st, line, 0, OwnCall(st), &result);
    return true;
  }
  return false;
}

void ShowLabel(Station& st, const PacketLine& pkt) {
  st.decode.LastLabel = pkt.BottomLabel;
  if (pkt.line.size() <= kEchoFrom || ScreenQuiet(st)) return;
  const std::string label = pkt.BottomLabel.size() < 4 ? Left(pkt.BottomLabel + "    ", 4) : pkt.BottomLabel;
  PrintAt(st, st.screen.Lines, kLabelColumn, Left(label, kLastEchoColumn - kLabelColumn + 1));
}

// The end of every line: the telemetry page follows a new telemetry line, and
// the label goes on the bottom row.
void FinishLine(Station& st, const PacketLine& pkt) {
  const StationTables& t = st.tables;
  if (t.TrafficCount > 0 && t.TrafficLog[static_cast<std::size_t>(t.TrafficCount)].cols(18, 19) == "T#" &&
      st.screen.CurrentPage == Page::kTelemetry) {
    Route(st, "ShowTelemetry", pkt.line);
    ShowTelemetry(st, false);
  }
  ShowLabel(st, pkt);
  st.errors.TraceText = "Finished RcvPkt";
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
std::string WithoutPortPrefix(const std::string& line) {
  const bool prefix = line.size() >= 3 && line[0] == 'p' && (line[1] == '1' || line[1] == '2') && line[2] == ' ';
  return prefix ? line.substr(3) : line;
}

bool AllDigits(const std::string& text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return !text.empty();
}

}  // namespace

std::string CleanLine(const std::string& line, bool keep_stx) {
  std::string text = WithoutPortPrefix(line);
  std::size_t drop = 0;
  const std::size_t most = text.empty() ? 0 : text.size() - 1;
  while (drop < most) {
    const auto c = static_cast<unsigned char>(text[drop]);
    if (StartsLine(c) || (keep_stx && c == kStx)) break;
    ++drop;
  }
  return text.substr(drop);
}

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

void EchoOnBottomRow(Station& st, const std::string& text) {
  if (ScreenQuiet(st)) return;
  constexpr int kWidth = kLastEchoColumn - kEchoColumn + 1;
  std::string shown = text;
  if (st.settings.JunkFilter != 0) {
    for (char c : text) {
      if (static_cast<unsigned char>(c) < ' ') {
        shown = kJunkNote;
        break;
      }
    }
  }
  PrintAt(st, st.screen.Lines, kEchoColumn, Left(shown + textutil::Space(kWidth), kWidth));
}

void DecodeLine(Station& st, const std::string& line) {
  st.errors.TraceText = "In DoRcvPkt";
  PacketLine pkt;
  st.decode.LastLabel = pkt.BottomLabel;
  const bool keep_stx = st.settings.GpsOnTnc != 0 && st.settings.ArnavMode != 0;
  pkt.line = CleanLine(line, keep_stx);
  if (st.screen.CurrentPage == Page::kView) PrintAt(st, st.screen.Lines - 1, 2, Left(pkt.line, 78));
  if (pkt.line.size() > kEchoFrom && TncSideActive(st)) EchoOnBottomRow(st, pkt.line);
  // The connect notice starts with "*", which the cleaning takes off the front.
  const std::string notice = WithoutPortPrefix(line);
  if (notice.starts_with("*** CON") && !st.screen.Dozing) {
    Route(st, "TerminalMode", notice);
    TerminalMode(st, 'T', notice);
    return;
  }
  if (!NotAPacket(st, pkt)) {
    pkt.line = RewriteKivuDe(pkt.line);
    ParseHeader(st, pkt);
    if (pkt.Accept != 0) DispatchPacket(st, pkt);
  }
  FinishLine(st, pkt);
}

}  // namespace kivu
