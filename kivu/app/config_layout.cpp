// The 36-line layout of the configuration file: one table of list lines
// that both the writer and the reader walk, so the two cannot drift apart.
//
// The file, line by line (from tests/kivu/core/golden/config_full.kiv):
//    1  G0ABC-9   @220500z5128.65N/00000.08W>Mobile, on the move
//         the own position record (call in columns 1-9; a call that is none
//         refuses the file)
//    2  G0ABC-9   221000 >QRV 145.800        the own status record
//    3  MAPLIST.EUR                          the map list
//    4  "COM3:","TNC"                        list lines 4-6 and 9-16: items
//    5  -1, 2, 0,"9600","HFGATE"             separated by ",", a text in
//    6   51.4775,-.0014, 128                 double quotes; the table below
//                                            names each item and its rule
//    7   600 , Maximum seconds between packets
//    8   VIA WIDE2-2                         the transmit path
//   17-28  P1 VIA WIDE ... P12 VIA WIDE      the twelve digipeater paths
//   29-32  " VIA A,B", 25                    alternate paths and their shares
//   33-36   51.25,-.5, 16                    the digit-key views 3, 5, 7, 9:
//                                            latitude, longitude, range
// A line that fails its rule, or holds a control character, keeps the
// values it would have set and is told by number; an item past a short
// line's end, or an empty one where a number, call, port or baud rate
// belongs, keeps its value.
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "kivu/app/config_file.h"
#include "kivu/model/setting_ranges.h"
#include "kivu/model/station.h"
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

// A flag as the file keeps it: -1 on, 0 off (a 1 read is on too).
constexpr float kFlagOn = -1;
constexpr float kFlagOff = 0;
// An item kept in the file but not used: written empty or 0, skipped on reading.
struct ReservedText {};
struct ReservedNumber {};
// A typed setting the file keeps as one of its numbers.
struct Coded {
  int (*get)(const Settings&);
  void (*set)(Settings&, int);  // a number no value has leaves the setting
};
using Item =
    std::variant<float Settings::*, int Settings::*, bool Settings::*, std::string Settings::*, Coded, ReservedText,
                 ReservedNumber>;

// What an item must be to be taken: a number in its range (and one of the
// listed values when there is a list), or a text of its form.
enum class TextForm { kFree, kTnc, kCall, kPort, kBaud };
struct Rule {
  NumberRange range{-FLT_MAX, FLT_MAX};
  std::vector<float> only = {};
  TextForm text = TextForm::kFree;
  bool zero_too = false;  // 0 (not set) is taken as well
};
Rule In(NumberRange range) { return {range}; }
Rule ZeroOr(NumberRange range) { return {range, {}, TextForm::kFree, true}; }
Rule Flag() { return {kFlagRange, {-1, 0, 1}}; }
Rule OneOf(std::vector<float> values) { return {{-FLT_MAX, FLT_MAX}, std::move(values)}; }
Rule Text(TextForm form) { return {{-FLT_MAX, FLT_MAX}, {}, form}; }

struct Field {
  Item item;
  Rule rule = {};
};

// A typed setting with the rule that it is one of its kind's file numbers.
template <auto Member>
Field CodedField() {
  using E = std::remove_cvref_t<decltype(std::declval<Settings&>().*Member)>;
  std::vector<float> numbers;
  for (const FileNumber<E>& entry : FileNumbers(E{})) numbers.push_back(static_cast<float>(entry.number));
  const Coded coded{[](const Settings& s) { return ToFileNumber(s.*Member); },
                    [](Settings& s, int number) {
                      if (const std::optional<E> value = FromFileNumber<E>(number)) s.*Member = *value;
                    }};
  return {coded, OneOf(std::move(numbers))};
}

struct ListLine {
  int line = 0;
  std::vector<Field> fields;
};

const std::vector<ListLine>& SettingsListLines() {
  using S = Settings;
  using T = TextForm;
  static const std::vector<ListLine> kLines = {
      {4, {{&S::TncPortName, Text(T::kPort)}, {&S::DeviceType}}},
      {5,
       {CodedField<&S::TncType>(),
        CodedField<&S::DualPortTnc>(),
        {&S::TncPresent, Flag()},
        {&S::TncBaud, Text(T::kBaud)},
        {&S::HfAlias, Text(T::kCall)}}},
      {6, {{&S::CentreLat, In(kLatitudeRange)}, {&S::CentreLon, In(kLongitudeRange)}, {&S::Range, ZeroOr(kMapRange)}}},
      {9, {{ReservedText{}}, {&S::HfBand, Flag()}}},
      {10, {{&S::AuxGps, Flag()}, {&S::AuxPortName, Text(T::kPort)}}},
      {11, {{&S::GpsOnTnc, Flag()}, {&S::HspMode, Flag()}, {&S::AuxBaud, Text(T::kBaud)}}},
      {12,
       {CodedField<&S::AuxWx>(),
        {&S::RainGaugeRes, OneOf({0, 10, 100})},
        {&S::WxLog, Flag()},
        CodedField<&S::AuxDf>(),
        CodedField<&S::DfOnTnc>(),
        {&S::StreetFileOut, Flag()},
        {&S::AuxOutGga, Flag()},
        {&S::SpaceAuto, Flag()},
        {&S::SpaceMode, Flag()},
        {&S::DeviceRefresh, In(kDeviceRefreshRange)},
        {&S::DeviceTxPeriod, In(kDeviceTxPeriodRange)}}},
      {13,
       {{&S::DgpsForward, Flag()},
        {&S::ArnavMode, Flag()},
        {ReservedNumber{}},
        {ReservedNumber{}},
        {ReservedNumber{}},
        {ReservedNumber{}},
        {ReservedNumber{}}}},
      {14,
       {{&S::UtcOffset, In(kUtcOffsetRange)},
        {&S::ClockIsUtc, Flag()},
        {&S::OtherFilter, Flag()},
        {&S::QuietBeeps, Flag()},
        {&S::ScreenSaver, Flag()},
        {&S::DxClusterMode, Flag()},
        {&S::CwSpeed, In(kMorseSpeedRange)},
        {&S::Logging, Flag()},
        {&S::CwDxFreq, Flag()},
        {&S::DxBandFilter, OneOf({0, 1, 2})},
        {&S::RedrawPeriod, In(kPeriodRange)},
        {&S::MagVar, In(kMagVarRange)},
        {&S::AvgGndLvl, In(kGroundLevelRange)},
        {&S::AlarmHighTemp, In(kTemperatureRange)},
        {&S::AlarmLowTemp, In(kTemperatureRange)},
        {&S::AlarmRain, In(kAlarmRange)},
        {&S::AlarmWind, In(kAlarmRange)},
        {&S::MetricUnits, Flag()},
        {&S::AlarmRange, In(kAlarmRange)},
        {&S::VhfAlias, Text(T::kCall)},
        {&S::MaxLines, OneOf({0, 25, 43})},
        {&S::AltNetTo, Text(T::kTnc)}}},
      {15,
       {{&S::InputLock, Flag()},
        {&S::TimedRedraw, Flag()},
        {&S::WxLabel, OneOf({0, 1, 9, 8})},
        {&S::WxShowAlways, Flag()},
        CodedField<&S::NetRole>(),
        {&S::NetUpdatePeriod, In(kPeriodRange)},
        {&S::NetPath}}},
      {16,
       {{&S::SavedLat, In(kLatitudeRange)},
        {&S::SavedLon, In(kLongitudeRange)},
        {ReservedText{}},
        {&S::OutNewGga, Flag()},
        {&S::DeadReckoning, Flag()},
        {&S::JunkFilter, Flag()},
        {&S::TwoPortTnc, Flag()},
        {&S::GateFilter, Flag()},
        CodedField<&S::GpsChoice>(),
        {&S::PrinterFlags, In(kPrinterFlagsRange)}}},
  };
  return kLines;
}

// ---- Writing ----

// A quoted text: a double quote inside would end it early, so it becomes a
// single one.  Control characters are left for the check before saving.
std::string Quoted(std::string text) {
  std::replace(text.begin(), text.end(), '"', '\'');
  return "\"" + text + "\"";
}
std::string Number(float value) { return textutil::StrText(value); }

// A plain line: trailing blanks off.
std::string Plain(const std::string& text) { return textutil::Rtrim(text); }

std::string WriteItem(const Settings& s, const Item& item) {
  if (const auto* f = std::get_if<float Settings::*>(&item)) return Number(s.*(*f));
  if (const auto* i = std::get_if<int Settings::*>(&item)) return Number(static_cast<float>(s.*(*i)));
  if (const auto* b = std::get_if<bool Settings::*>(&item)) return Number(s.*(*b) ? kFlagOn : kFlagOff);
  if (const auto* t = std::get_if<std::string Settings::*>(&item)) return Quoted(s.*(*t));
  if (const auto* c = std::get_if<Coded>(&item)) return Number(static_cast<float>(c->get(s)));
  if (std::holds_alternative<ReservedText>(item)) return Quoted("");
  return Number(0);
}

std::string WriteList(const Settings& s, const std::vector<Field>& fields) {
  std::string line;
  for (const Field& field : fields) {
    if (!line.empty()) line += ",";
    line += WriteItem(s, field.item);
  }
  return line;
}

std::string WriteView(const View& v) { return Number(v.lat) + "," + Number(v.lon) + "," + Number(v.range); }

// ---- Reading ----

// A quoted item runs to its closing quote (commas inside are kept) and
// whatever follows up to the next comma is dropped; an unquoted one runs to
// the next comma, blanks around it off.  A line has at least one item.
std::vector<std::string> SplitList(std::string_view line) {
  std::vector<std::string> items;
  std::size_t at = 0;
  for (;;) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    std::string item;
    const bool quoted = at < line.size() && line[at] == '"';
    if (quoted) {
      const std::size_t close = std::min(line.find('"', at + 1), line.size());
      item = line.substr(at + 1, close - at - 1);
      at = close;
    }
    const std::size_t comma = line.find(',', at);
    const std::size_t end = std::min(comma, line.size());
    if (!quoted) item = textutil::Trim(line.substr(at, end - at));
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
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  std::size_t end = SkipDigits(text, at);
  std::size_t digits = end - at;
  if (end < text.size() && text[end] == '.') {
    const std::size_t fraction_end = SkipDigits(text, end + 1);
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
  const double value = textutil::Val(items[index]);
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return std::nullopt;
  return static_cast<float>(value);
}

// An item as a message shows it: quoted, cut short, anything unprintable a "?".
std::string Shown(std::string_view item) {
  constexpr std::size_t kShownLength = 16;
  std::string shown(item.substr(0, kShownLength));
  for (char& ch : shown) {
    if (!IsTncText(std::string_view(&ch, 1))) ch = '?';
  }
  return "\"" + shown + (item.size() > kShownLength ? "...\"" : "\"");
}

std::string OneOfText(const std::vector<float>& values) {
  std::string text;
  for (const float value : values) text += (text.empty() ? "" : ", ") + textutil::NumberText(value);
  return text;
}

// Why a number item is refused, "" when it is taken.
std::string NumberProblem(std::string_view item, const Rule& rule) {
  const std::optional<float> value = ItemNumber({std::string(item)}, 0);
  if (!value) return Shown(item) + " is not a number";
  if (rule.zero_too && *value == 0) return "";
  if (!rule.only.empty() && std::find(rule.only.begin(), rule.only.end(), *value) == rule.only.end())
    return Shown(item) + " is not one of " + OneOfText(rule.only);
  if (!rule.range.holds(*value))
    return Shown(item) + " is out of range " + RangeText(rule.range) + (rule.zero_too ? " (or 0)" : "");
  return "";
}

std::string TextProblem(std::string_view item, TextForm form) {
  switch (form) {
    case TextForm::kFree:
      return "";
    case TextForm::kTnc:
      return IsTncText(item) ? "" : Shown(item) + " is not plain text for the TNC";
    case TextForm::kCall:
      return IsCallText(item) ? "" : Shown(item) + " is not a call sign";
    case TextForm::kPort:
      return IsPortText(item) ? "" : Shown(item) + " is not COM1: to COM4: or NONE";
    case TextForm::kBaud:
      return IsBaudText(item) ? "" : Shown(item) + " is not a baud rate of " + RangeText(kBaudRange);
  }
  return "";
}

// An empty item where a number, a call sign, a port or a baud rate belongs
// is not given: it keeps its value, as an item past the line's end does.
bool NotGiven(const Field& field, const std::vector<std::string>& items, std::size_t index) {
  if (index >= items.size()) return true;
  if (!items[index].empty()) return false;
  return !std::holds_alternative<std::string Settings::*>(field.item) ||
         (field.rule.text != TextForm::kFree && field.rule.text != TextForm::kTnc);
}

// Why a list item is refused, "" when it is taken or not given.
std::string ItemProblem(const Field& field, const std::vector<std::string>& items, std::size_t index) {
  if (NotGiven(field, items, index)) return "";
  if (std::holds_alternative<ReservedText>(field.item) || std::holds_alternative<ReservedNumber>(field.item))
    return "";
  if (std::holds_alternative<std::string Settings::*>(field.item)) return TextProblem(items[index], field.rule.text);
  return NumberProblem(items[index], field.rule);
}

void ReadNumber(const std::vector<std::string>& items, std::size_t index, float* value) {
  if (const auto number = ItemNumber(items, index)) *value = *number;
}

void ReadItem(Settings& s, const Item& item, const std::vector<std::string>& items, std::size_t index) {
  if (const auto* f = std::get_if<float Settings::*>(&item)) {
    ReadNumber(items, index, &(s.*(*f)));
  } else if (const auto* i = std::get_if<int Settings::*>(&item)) {
    if (const auto number = ItemNumber(items, index)) s.*(*i) = textutil::Cint(*number);
  } else if (const auto* b = std::get_if<bool Settings::*>(&item)) {
    if (const auto number = ItemNumber(items, index)) s.*(*b) = textutil::Cint(*number) != 0;
  } else if (const auto* t = std::get_if<std::string Settings::*>(&item)) {
    if (index < items.size()) s.*(*t) = items[index];
  } else if (const auto* c = std::get_if<Coded>(&item)) {
    if (const auto number = ItemNumber(items, index)) c->set(s, textutil::Cint(*number));
  }
}

// The first item of the line that fails its rule, as "item N: why"; "" when
// every item passes.
std::string ListProblem(const std::vector<Field>& fields, const std::vector<std::string>& items) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string why = ItemProblem(fields[i], items, i);
    if (!why.empty()) return "item " + std::to_string(i + 1) + ": " + why;
  }
  return "";
}

std::string ReadList(Settings& s, const std::vector<Field>& fields, std::string_view line) {
  const std::vector<std::string> items = SplitList(line);
  if (std::string why = ListProblem(fields, items); !why.empty()) return why;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!NotGiven(fields[i], items, i)) ReadItem(s, fields[i].item, items, i);
  }
  return "";
}

std::string PlainRead(std::string_view line) { return textutil::Left(line, kMaxVariableText); }

std::string ReadTncPlain(std::string* value, std::string_view line) {
  if (!IsTncText(line)) return Shown(line) + " is not plain text for the TNC";
  *value = PlainRead(line);
  return "";
}

void ReadMapList(Settings& s, std::string_view line) {
  s.MapListName = PlainRead(line);
  if (textutil::Left(s.MapListName, 7) != "MAPLIST") s.MapListName = kDefaultMapList;
}

std::string ReadAltPath(Settings& s, int slot, std::string_view line) {
  const std::vector<std::string> items = SplitList(line);
  if (!IsTncText(items[0])) return "item 1: " + Shown(items[0]) + " is not plain text for the TNC";
  if (items.size() > 1 && !items[1].empty()) {
    if (std::string why = NumberProblem(items[1], In(kPercentRange)); !why.empty()) return "item 2: " + why;
  }
  s.AltPaths[static_cast<std::size_t>(slot)] = items[0];
  ReadNumber(items, 1, &s.AltPathPct[static_cast<std::size_t>(slot)]);
  return "";
}

std::string ReadView(View& v, std::string_view line) {
  static const std::array<Rule, 3> kRules = {In(kLatitudeRange), In(kLongitudeRange), ZeroOr(kMapRange)};
  const std::vector<std::string> items = SplitList(line);
  for (std::size_t i = 0; i < kRules.size() && i < items.size(); ++i) {
    if (items[i].empty()) continue;
    if (std::string why = NumberProblem(items[i], kRules[i]); !why.empty())
      return "item " + std::to_string(i + 1) + ": " + why;
  }
  ReadNumber(items, 0, &v.lat);
  ReadNumber(items, 1, &v.lon);
  ReadNumber(items, 2, &v.range);
  return "";
}

// Lines 1-32: the own records, the plain lines, the list lines by the table.
// Returns why the line is refused ("" when it is taken); a refused line
// changes nothing.
std::string ReadLine(Station& st, int number, std::string_view line) {
  Settings& s = st.settings;
  if (number == 1) {
    if (std::string why = OwnCallProblem(line); !why.empty()) return why;
    st.tables.PosList[0].assign(line);
    return "";
  }
  if (number == 2) {
    st.tables.LatestList[0].assign(line);
    return "";
  }
  if (number == 3) {
    ReadMapList(s, line);
    return "";
  }
  if (number == 7) {
    const std::vector<std::string> items = SplitList(line);
    if (std::string why = NumberProblem(items[0], In(kMaxSecsRange)); !why.empty()) return why;
    ReadNumber(items, 0, &s.MaxSecs);
    return "";
  }
  if (number == 8) return ReadTncPlain(&s.TxPath, line);
  if (number >= kFirstAltPathLine) return ReadAltPath(s, number - kFirstAltPathLine, line);
  if (number >= kFirstDigiPathLine)
    return ReadTncPlain(&s.DigiPaths[static_cast<std::size_t>(number - kFirstDigiPathLine + 1)], line);
  for (const ListLine& list : SettingsListLines()) {
    if (list.line == number) return ReadList(s, list.fields, line);
  }
  return "";
}

// A line the reader cannot take at all: control characters break the
// file's line structure and everything the line would set.
std::string ReadCheckedLine(Station& st, int number, std::string_view line) {
  if (!HasNoControl(line)) return "holds control characters";
  return ReadLine(st, number, line);
}

// The own position is stamped now; the call sign stays in its first columns.
void StampOwnPosition(Station& st) {
  StampTime(st.stamps, st.platform.clock, st.settings.UtcOffset, st.settings.ClockIsUtc);
  st.tables.PosList[0].setCols(11, 18, "@" + st.stamps.ZuluStamp);
}

}  // namespace

std::string FormatConfig(const Station& st) {
  const Settings& s = st.settings;
  std::vector<std::string> lines(kConfigLines + 1);  // 1-based
  const auto put = [&lines](int number, std::string text) {
    lines[static_cast<std::size_t>(number)] = std::move(text);
  };
  put(1, Plain(st.tables.PosList[0].text()));
  put(2, Plain(st.tables.LatestList[0].text()));
  put(3, Plain(s.MapListName));
  put(7, textutil::PrintText(s.MaxSecs) + kMaxSecsNote);
  put(8, Plain(s.TxPath));
  for (const ListLine& list : SettingsListLines()) put(list.line, WriteList(s, list.fields));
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

std::string OwnCallProblem(std::string_view line) {
  if (!HasNoControl(line)) return "holds control characters";
  const std::string call = textutil::Trim(textutil::Left(line, 9));
  if (call.size() < 3 || !IsCallText(call)) return "no call sign in columns 1-9: " + Shown(textutil::Left(line, 9));
  return "";
}

std::vector<ConfigProblem> ParseConfig(Station& st, const std::vector<std::string>& lines) {
  std::vector<ConfigProblem> problems;
  const int available = static_cast<int>(std::min<std::size_t>(lines.size(), kConfigLines));
  const auto read = [&](int number, const auto& reader) {
    const std::string why = reader(std::string_view(lines[static_cast<std::size_t>(number) - 1]));
    if (!why.empty()) problems.push_back({number, why});
  };
  for (int number = 1; number < kFirstDigitViewLine && number <= available; ++number)
    read(number, [&](std::string_view line) { return ReadCheckedLine(st, number, line); });
  StampOwnPosition(st);
  for (std::size_t k = 0; k < kDigitViewKeys.size(); ++k) {
    const int number = kFirstDigitViewLine + static_cast<int>(k);
    if (number > available) continue;
    read(number, [&](std::string_view line) {
      return HasNoControl(line) ? ReadView(st.DigitViews[kDigitViewKeys[k]], line) : "holds control characters";
    });
  }
  return problems;
}

std::vector<ConfigProblem> UnwritableLines(const std::string& text) {
  std::vector<ConfigProblem> problems;
  int number = 1;
  std::size_t start = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    if (!HasNoControl(std::string_view(text).substr(start, end - start)))
      problems.push_back({number, "holds a control character (a line end or another)"});
    start = end + 2;
    ++number;
  }
  if (start != text.size() || number != kConfigLines + 1) problems.push_back({number, "the file would not have 36 lines"});
  return problems;
}

}  // namespace kivu
