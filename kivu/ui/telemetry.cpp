// The "TLM" page: the newest telemetry reports under the announced channel
// names, units, equations and bit meanings.
//
// A report as the traffic log keeps it, and its row on the page:
//   KB1TLM    221200 T#005,123,045,200,007,255,10100000
//   KB1TLM 005 1200 123     45     200   7     255        ...      ... ... .........
//   columns 1-6 call, 13-16 time (HHMM), 18-19 "T#", 20-22 serial number,
//   23 ",", the five analogue channels at 24-26, 28-30, 32-34, 36-38 and
//   40-42, the eight bits at 44-51.  A report without "T#" there or a ","
//   at 23 (a four-character serial) is not listed; a channel without a digit
//   is left blank.  Each value v shows as a*v*v + b*v + c.
//
// The definitions, from the mail ring (a station addresses them to itself,
// so they are kept there) and then the operator's own outgoing lines, the
// later one of a kind winning:
//   KB1TLM>1TLM:EQNS.0,0.1,0,0,1,0,0,1,0,0,1,0,0,1,0
//   columns 13-16 PARM (names), UNIT (units and bit labels), EQNS (a,b,c
//   for each channel; a blank item is 0, 1, 0) or BITS (the eight bit
//   values that mean "on", "," and the page title); 18- the list, ended at a
//   "{".  Without any the defaults below hold.
#include "kivu/ui/telemetry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kivu/decode/telemetry_values.h"
#include "kivu/station/display_routines.h"
#include "kivu/model/station.h"
#include "kivu/station/page_text.h"
#include "shared/text/basic.h"
#include "shared/text/number_text.h"

namespace kivu {
namespace {

using textutil::Left;
using textutil::Mid;

constexpr int kRightPx = platform::Screen::kWidth - 1;
constexpr const char* kWidths = "7655454333222";  // page column width of each channel
constexpr int kFirstChannelColumn = 17;
constexpr int kFirstDataRow = 7;
constexpr const char* kInactiveBit = "...    ";

constexpr const char* kDefaultParm = "Battery,DIGI>1,Temp ,Rate ,AD-4,Bit 1,Bit2,Bit,Bit,Bit,X ,Y ,Z ";
constexpr const char* kDefaultUnit = ".1volts,SSID=0,Deg F,Pot  ,unit,     ,    ,   ,   ,   ,  ,  ,  ";
constexpr const char* kDefaultEqns = "0,1,0,0,1,0,0,1,0,0,1,0,0,1,0";
constexpr const char* kDefaultBits = "11111111,the KIVU Tok-Encoder";

int Width(int channel) { return kWidths[channel] - '0'; }

// The list items: each ends at the next ","; the last at the end or before a "{".
std::vector<std::string> Items(const std::string& list) {
  const std::string body = list.substr(0, list.find('{'));
  std::vector<std::string> items;
  std::size_t from = 0;
  while (true) {
    const std::size_t comma = body.find(',', from);
    items.push_back(body.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) return items;
    from = comma + 1;
  }
}

struct RawLists {
  std::string parm = kDefaultParm, unit = kDefaultUnit, eqns = kDefaultEqns, bits = kDefaultBits;
  void take(const std::string& keyword, const std::string& list) {
    if (keyword == "PARM") parm = list;
    if (keyword == "UNIT") unit = list;
    if (keyword == "EQNS") eqns = list;
    if (keyword == "BITS") bits = list;
  }
};

TelemetryDefinitions Split(const RawLists& raw) {
  TelemetryDefinitions defs;
  const std::vector<std::string> names = Items(raw.parm), units = Items(raw.unit), eqns = Items(raw.eqns);
  for (std::size_t k = 0; k < defs.names.size(); ++k) {
    if (k < names.size()) defs.names[k] = names[k];
    if (k < units.size()) defs.units[k] = units[k];
  }
  for (std::size_t i = 0; i < defs.equations.size(); ++i) {
    const bool given = i < eqns.size() && !textutil::Trim(eqns[i]).empty();
    defs.equations[i] = given ? static_cast<float>(textutil::Val(eqns[i])) : (i % 3 == 1 ? 1.0f : 0.0f);
  }
  const std::string bits = raw.bits.substr(0, raw.bits.find('{'));
  defs.active_bits = Padded(Left(bits, 8), 8);
  defs.title = Mid(bits, 10);
  return defs;
}

void Headings(Station& st, const TelemetryDefinitions& defs) {
  platform::Screen& s = *st.platform.screen;
  const int bottom = static_cast<int>(std::lround(2.3f * st.screen.RowPixels));
  s.line(0, 0, kRightPx, bottom, 5, platform::LineMode::kFilledBox);
  s.line(5, 5, kRightPx - 5, bottom - 5, 14, platform::LineMode::kFilledBox);
  PrintAt(st, 2, 3, " KIVU TELEMETRY FOR " + defs.title);
  PrintAt(st, 4, 1, "CALL   SER TIME ");
  PrintAt(st, 6, 1, "------ --- ----");
  int col = kFirstChannelColumn;
  for (int k = 0; k < kTelemetryChannels; ++k) {
    const int w = Width(k);
    PrintAt(st, 4, col, Padded(defs.names[static_cast<std::size_t>(k)], w + 1));
    PrintAt(st, 5, col, Padded(defs.units[static_cast<std::size_t>(k)], w + 1));
    PrintAt(st, 6, col, std::string(static_cast<std::size_t>(w), '-'));
    col += w + 1;
  }
}

}  // namespace

TelemetryDefinitions CollectTelemetryDefinitions(const StationTables& t) {
  RawLists raw;
  const int next = t.MailNext >= 0 && t.MailNext <= kMailSlots ? t.MailNext : 0;
  for (int n = 1; n <= kMailSlots; ++n) {
    const Line80& ring = t.MailRing[static_cast<std::size_t>((next + n - 1) % kMailSlots + 1)];
    raw.take(ring.cols(13, 16), textutil::Rtrim(ring.cols(18, 80)));
  }
  for (int i = 1; i <= t.OutMsgCount && i < static_cast<int>(t.OutMsgs.size()); ++i) {
    const std::string& line = t.OutMsgs[static_cast<std::size_t>(i)];
    raw.take(Mid(line, 14, 4), Mid(line, 19));
  }
  return Split(raw);
}

std::string TelemetryRow(const std::string& traffic_line, const TelemetryDefinitions& defs) {
  const Line80 line(traffic_line);
  if (line.cols(18, 19) != "T#" || line.col(23) != ',') return "";
  // The values are read by their commas: today's have decimals or are empty.
  const std::optional<TelemetryReport> report = ReadTelemetry(line.cols(18, 80));
  if (!report) return "";
  std::string row = line.cols(1, 6) + " " + line.cols(20, 22) + " " + line.cols(13, 16);
  for (int k = 1; k <= 5; ++k) {
    const std::string value =
        TelemetryValueText(report->analog[static_cast<std::size_t>(k - 1)], &defs.equations[3 * (k - 1)]);
    row += " " + Padded(value, Width(k - 1));
  }
  row += " ";
  const std::string bits = Padded(report->bits, 8);
  for (int k = 1; k <= 8; ++k) {
    const bool active = bits[static_cast<std::size_t>(k - 1)] == defs.active_bits[static_cast<std::size_t>(k - 1)];
    const std::string text = active ? defs.units[static_cast<std::size_t>(4 + k)] : kInactiveBit;
    row += Padded(text, Width(4 + k) + 1);
  }
  return row;
}

void ShowTelemetry(Station& st, bool clear) {
  st.screen.CurrentPage = Page::kTelemetry;
  if (clear) ClearScreen(st);
  const TelemetryDefinitions defs = CollectTelemetryDefinitions(st.tables);
  Headings(st, defs);
  const StationTables& t = st.tables;
  int row = kFirstDataRow;
  const int newest = std::min(t.TrafficCount, static_cast<int>(t.TrafficLog.size()) - 1);
  for (int i = newest; i >= 1 && row < kFirstDataRow + kTelemetryRows && row < st.screen.Lines; --i) {
    const std::string text = TelemetryRow(t.TrafficLog[static_cast<std::size_t>(i)].text(), defs);
    if (!text.empty()) PrintAt(st, row++, 1, Left(text, 80));
  }
}

void ShowTelemetryPage(Station& st) { ShowTelemetry(st, true); }

}  // namespace kivu
