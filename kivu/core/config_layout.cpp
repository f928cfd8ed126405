// The 36-line layout of the configuration file: one table of list lines
// that both the writer and the reader walk, so the two cannot drift apart.
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <optional>
#include <utility>
#include <variant>

#include "kivu/core/config_file.h"
#include "kivu/core/station.h"
#include "shared/text/basic.h"
#include "shared/text/number_text.h"

namespace kivu {
namespace {

constexpr const char* kMaxSecsNote = ", Maximum seconds between packets";
constexpr const char* kDefaultMapList = "MAPLIST.USA";
constexpr int kFirstDigiPathLine = 17;
constexpr int kFirstAltPathLine = 29;
constexpr int kFirstDigitViewLine = 33;
constexpr std::size_t kDigiPathSlots = 12;
constexpr std::size_t kAltPathSlots = 4;
constexpr std::array<std::size_t, 4> kDigitViewKeys = {3, 5, 7, 9};

// An item kept in the file but not used: written empty or 0, skipped on reading.
struct ReservedText {};
// ReadItem has no branch for the reserved kinds, yet they still take up an index, which keeps the
// items after them in their places.
struct ReservedNumber {};
using Item =
    std::variant<float Settings::*, int Settings::*, std::string Settings::*, ReservedText, ReservedNumber>;

// The order of the items is their order in the file. Inserting or removing one shifts the later
// ones, so files already saved would be read into the wrong settings.
struct ListLine {
  int line = 0;
  std::vector<Item> items;
};

const std::vector<ListLine>& SettingsListLines() {
  using S = Settings;
  static const std::vector<ListLine> kLines = {
      {4, {&S::TncPortName, &S::DeviceType}},
      {5, {&S::TncType, &S::DualPortTnc, &S::TncPresent, &S::TncBaud, &S::HfAlias}},
      {6, {&S::CentreLat, &S::CentreLon, &S::Range}},
      {9, {ReservedText{}, &S::HfBand}},
      {10, {&S::AuxGps, &S::AuxPortName}},
      {11, {&S::GpsOnTnc, &S::HspMode, &S::AuxBaud}},
      {12,
       {&S::AuxWx, &S::RainGaugeRes, &S::WxLog, &S::AuxDf, &S::DfOnTnc, &S::StreetFileOut, &S::AuxOutGga,
        &S::SpaceAuto, &S::SpaceMode, &S::DeviceRefresh, &S::DeviceTxPeriod}},
      {13,
       {&S::DgpsForward, &S::ArnavMode, ReservedNumber{}, ReservedNumber{}, ReservedNumber{},
        ReservedNumber{}, ReservedNumber{}}},
      {14, {&S::UtcOffset,     &S::ClockIsUtc, &S::OtherFilter, &S::QuietBeeps,    &S::ScreenSaver,
            &S::DxClusterMode, &S::CwSpeed,    &S::Logging,     &S::CwDxFreq,      &S::DxBandFilter,
            &S::RedrawPeriod,  &S::MagVar,     &S::AvgGndLvl,   &S::AlarmHighTemp, &S::AlarmLowTemp,
            &S::AlarmRain,     &S::AlarmWind,  &S::MetricUnits, &S::AlarmRange,    &S::VhfAlias,
            &S::MaxLines,      &S::AltNetTo}},
      {15,
       {&S::InputLock, &S::TimedRedraw, &S::WxLabel, &S::WxShowAlways, &S::NetRole, &S::NetUpdatePeriod,
        &S::NetPath}},
      {16,
       {&S::SavedLat, &S::SavedLon, ReservedText{}, &S::OutNewGga, &S::DeadReckoning, &S::JunkFilter,
        &S::TwoPortTnc, &S::GateFilter, &S::GpsChoice, &S::PrinterFlags}},
  };
  return kLines;
}

// ---- Writing ----

// A quoted text: a double quote inside would end it early, so it becomes a
// single one, and a line break a blank.
std::string Quoted(std::string text) {
  // SplitList knows no escape for a quote, so the text is altered for good: 5" pipe is read back
  // as 5' pipe.
  for (char& ch : text) {
    if (ch == '"') ch = '\'';
    if (ch == '\r' || ch == '\n') ch = ' ';
  }
  return "\"" + text + "\"";
}
std::string Number(float value) { return textutil::StrText(value); }

// A plain line: trailing blanks off, and no line break inside it.
std::string Plain(std::string text) {
  // Lines are known only by their number, so a break inside one would push every later line into
  // the wrong place.
  for (char& ch : text) {
    if (ch == '\r' || ch == '\n') ch = ' ';
  }
  return textutil::Rtrim(text);
}

std::string WriteItem(const Settings& s, const Item& item) {
  if (const auto* f = std::get_if<float Settings::*>(&item)) return Number(s.*(*f));
  // Whole numbers pass through float both here and in ReadItem, which is exact up to 16777216
  // either side of zero.
  if (const auto* i = std::get_if<int Settings::*>(&item)) return Number(static_cast<float>(s.*(*i)));
  if (const auto* t = std::get_if<std::string Settings::*>(&item)) return Quoted(s.*(*t));
  if (std::holds_alternative<ReservedText>(item)) return Quoted("");
  // Reached by ReservedNumber alone. A new kind of item needs its own test above, or it would be
  // written as 0.
  return Number(0);
}

std::string WriteList(const Settings& s, const std::vector<Item>& items) {
  std::string line;
  for (const Item& item : items) {
    // An empty line means that no item has been written yet. This works because even an empty text
    // is written as two quote marks.
    if (!line.empty()) line += ",";
    line += WriteItem(s, item);
  }
  return line;
}

std::string WriteView(const View& v) { return Number(v.lat) + "," + Number(v.lon) + "," + Number(v.range); }

// ---- Reading ----

// A quoted item runs to its closing quote (commas inside are kept) and
// whatever follows up to the next comma is dropped; an unquoted one runs to
// the next comma, blanks around it off.  A line has at least one item.
std::vector<std::string> SplitList(std::string_view line) {
  // For example, the line "A,B" x, 5 , gives three items: A,B then 5 then an empty one after the
  // last comma.
  std::vector<std::string> items;
  std::size_t at = 0;
  for (;;) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    std::string item;
    const bool quoted = at < line.size() && line[at] == '"';
    if (quoted) {
      // Without a closing quote the item takes the rest of the line. The search for a comma then
      // starts at the end, finds none, and the list stops there.
      const std::size_t close = std::min(line.find('"', at + 1), line.size());
      item = line.substr(at + 1, close - at - 1);
      at = close;
    }
    const std::size_t comma = line.find(',', at);
    const std::size_t end = std::min(comma, line.size());
    if (!quoted) item = textutil::Trim(line.substr(at, end - at));
    // The length is cut only after the item has been split off, so an overlong text does not
    // disturb the items after it.
    items.push_back(textutil::Left(item, kMaxVariableText));
    if (comma == std::string_view::npos) return items;
    at = comma + 1;
  }
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  return at;
}

// The whole text is one number: a sign, digits with at most one point (at
// least one digit), and an optional exponent.  Anything else is not a number.
bool IsNumberText(std::string_view text) {
  // Accepts "-.5", "5." and "1E3"; refuses ".", "1E" and "5 ft". An empty item has no digits and
  // is refused too.
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  std::size_t end = SkipDigits(text, at);
  std::size_t digits = end - at;
  if (end < text.size() && text[end] == '.') {
    const std::size_t fraction_end = SkipDigits(text, end + 1);
    // The point itself is not counted: for "12.50", end is 2 and fraction_end is 5, which adds 2
    // to the 2 digits already found.
    digits += fraction_end - end - 1;
    end = fraction_end;
  }
  if (digits == 0) return false;
  if (end < text.size() && std::string_view("EeDd").find(text[end]) != std::string_view::npos) {
    std::size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '-' || text[exponent] == '+')) ++exponent;
    end = SkipDigits(text, exponent);
    if (end == exponent) return false;
  }
  return end == text.size();
}

// The item's single-precision value, none when it is not a number or too big.
std::optional<float> ItemNumber(const std::vector<std::string>& items, std::size_t index) {
  if (index >= items.size() || !IsNumberText(items[index])) return std::nullopt;
  // The size is checked while the value is still a double, because converting one outside the
  // float range is undefined.
  const double value = textutil::Val(items[index]);
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return std::nullopt;
  return static_cast<float>(value);
}

void ReadNumber(const std::vector<std::string>& items, std::size_t index, float* value) {
  if (const auto number = ItemNumber(items, index)) *value = *number;
}

void ReadItem(Settings& s, const Item& item, const std::vector<std::string>& items, std::size_t index) {
  if (const auto* f = std::get_if<float Settings::*>(&item)) {
    ReadNumber(items, index, &(s.*(*f)));
  } else if (const auto* i = std::get_if<int Settings::*>(&item)) {
    if (const auto number = ItemNumber(items, index)) s.*(*i) = textutil::Cint(*number);
  } else if (const auto* t = std::get_if<std::string Settings::*>(&item)) {
    // Unlike a number, a text that is present but empty replaces the old value; only a missing
    // item keeps it.
    if (index < items.size()) s.*(*t) = items[index];
  }
}

void ReadList(Settings& s, const std::vector<Item>& layout, std::string_view line) {
  const std::vector<std::string> items = SplitList(line);
  // The loop follows the layout and not the items, so a short line leaves the remaining settings
  // alone and surplus items are ignored.
  for (std::size_t i = 0; i < layout.size(); ++i) ReadItem(s, layout[i], items, i);
}

std::string PlainRead(std::string_view line) { return textutil::Left(line, kMaxVariableText); }

void ReadMapList(Settings& s, std::string_view line) {
  // A line that fails the test does not bring back the earlier name but sets the default. The
  // comparison is case-sensitive, so "maplist.usa" fails as well.
  s.MapListName = PlainRead(line);
  if (textutil::Left(s.MapListName, 7) != "MAPLIST") s.MapListName = kDefaultMapList;
}

void ReadAltPath(Settings& s, int slot, std::string_view line) {
  const std::vector<std::string> items = SplitList(line);
  // Taking items[0] needs no check, since SplitList returns at least one item even for an empty
  // line.
  s.AltPaths[static_cast<std::size_t>(slot)] = items[0];
  ReadNumber(items, 1, &s.AltPathPct[static_cast<std::size_t>(slot)]);
}

void ReadView(View& v, std::string_view line) {
  const std::vector<std::string> items = SplitList(line);
  // Each part stands alone: "40,,50" sets lat and range and keeps the old lon.
  ReadNumber(items, 0, &v.lat);
  ReadNumber(items, 1, &v.lon);
  ReadNumber(items, 2, &v.range);
}

// Lines 1-32: the own records, the plain lines, the list lines by the table.
void ReadLine(Station& st, int number, std::string_view line) {
  Settings& s = st.settings;
  if (number == 1) return st.tables.PosList[0].assign(line);
  if (number == 2) return st.tables.LatestList[0].assign(line);
  if (number == 3) return ReadMapList(s, line);
  if (number == 7) return ReadNumber(SplitList(line), 0, &s.MaxSecs);
  if (number == 8) return void(s.TxPath = PlainRead(line));
  if (number >= kFirstAltPathLine) return ReadAltPath(s, number - kFirstAltPathLine, line);
  if (number >= kFirstDigiPathLine) {
    s.DigiPaths[static_cast<std::size_t>(number - kFirstDigiPathLine + 1)] = PlainRead(line);
    return;
  }
  for (const ListLine& list : SettingsListLines()) {
    if (list.line == number) return ReadList(s, list.items, line);
  }
}

// The own position is stamped now; the call sign stays in its first columns.
void StampOwnPosition(Station& st) {
  StampTime(st.stamps, st.platform.clock, st.settings.UtcOffset, st.settings.ClockIsUtc != 0);
  st.tables.PosList[0].setCols(11, 18, "@" + st.stamps.ZuluStamp);
}

}  // namespace

std::string FormatConfig(const Station& st) {
  const Settings& s = st.settings;
  // Slot 0 stays unused so that file line numbers serve as indexes; the joining loop below starts
  // at 1 for the same reason.
  std::vector<std::string> lines(kConfigLines + 1);  // 1-based
  const auto put = [&lines](int number, std::string text) {
    lines[static_cast<std::size_t>(number)] = std::move(text);
  };
  put(1, Plain(st.tables.PosList[0].text()));
  put(2, Plain(st.tables.LatestList[0].text()));
  put(3, Plain(s.MapListName));
  put(7, textutil::PrintText(s.MaxSecs) + kMaxSecsNote);
  put(8, Plain(s.TxPath));
  for (const ListLine& list : SettingsListLines()) put(list.line, WriteList(s, list.items));
  for (std::size_t slot = 1; slot <= kDigiPathSlots; ++slot)
    put(kFirstDigiPathLine + static_cast<int>(slot) - 1, Plain(s.DigiPaths[slot]));
  for (std::size_t slot = 0; slot < kAltPathSlots; ++slot)
    put(kFirstAltPathLine + static_cast<int>(slot),
        Quoted(s.AltPaths[slot]) + "," + Number(s.AltPathPct[slot]));
  for (std::size_t k = 0; k < kDigitViewKeys.size(); ++k)
    put(kFirstDigitViewLine + static_cast<int>(k), WriteView(st.DigitViews[kDigitViewKeys[k]]));
  std::string text;
  for (std::size_t number = 1; number < lines.size(); ++number) text += lines[number] + "\r\n";
  return text;
}

void ParseConfig(Station& st, const std::vector<std::string>& lines) {
  // Lines past 36 are ignored, and a shorter file is read as far as it goes. The lambda below does
  // no bounds check, so both loops compare with this count first.
  const int available = static_cast<int>(std::min<std::size_t>(lines.size(), kConfigLines));
  const auto line = [&lines](int number) {
    return std::string_view(lines[static_cast<std::size_t>(number) - 1]);
  };
  for (int number = 1; number < kFirstDigitViewLine && number <= available; ++number)
    ReadLine(st, number, line(number));
  StampOwnPosition(st);
  for (std::size_t k = 0; k < kDigitViewKeys.size(); ++k) {
    const int number = kFirstDigitViewLine + static_cast<int>(k);
    if (number <= available) ReadView(st.DigitViews[kDigitViewKeys[k]], line(number));
  }
}

}  // namespace kivu
