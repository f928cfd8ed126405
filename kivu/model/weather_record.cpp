// Weather station records as weather reports.  Positions count from 1 in
// the record as handed over (a relayed record keeps the ":" before it):
//
// Ultimeter II, 15 characters:  :*A108500000012
//   2 "*" (mph) or "#" (km/h, divided by 1.6), 3 wind direction in
//   sixteenths (hex digit x 22.5 degrees), 4-5 wind speed (hex), 6-7
//   temperature (hex, less 56: degrees F), 12-15 rain counter (hex).
//   Gives "_225/016/T077#0018p...g...dUIIr".
// Ultimeter 2000, 43, 47, 51 or 55 characters:
//   :!!0040009C030200152794000001F4000000000000
//   4-7 wind speed in sixteenths of a mile an hour, 10-11 direction in
//   256ths of a turn (x 1.40625 degrees), 12-15 temperature in tenths of
//   degrees F, 16-19 rain counter, 20-23 barometer in tenths of millibars,
//   humidity in tenths of a percent at 28-31 (36-39 in the packet form).
// Davis (the own station only, AuxWx -4 or -5), 15 bytes, little-endian
// binary: 3-4 temperature in tenths of degrees F, 5 wind speed, 6-7
// direction, 8-9 barometer (AuxWx -4 only; corrected for the ground level),
// 11 humidity (below 101), 12-13 rain counter.
//
// Quirks: a hex field holding anything but hex digits ("----" from a
// station lacking the value) reads as unknown and shows as dots or is left
// out; a negative temperature comes as a large unsigned number; a relayed
// record of a length no form has gives no report.
#include "kivu/model/weather_record.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "kivu/model/station.h"
#include "kivu/model/weather_hex_field.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

using textutil::Cint;
using textutil::Mid;
using textutil::Right;

constexpr int kNegativeTemperatureFrom = 3200;  // a 16-bit negative read as unsigned tenths
constexpr int kNegativeTemperatureShift = 6553;
constexpr int kHistoryNotStarted = 9;
constexpr int kLastSlotIndex = 7;
constexpr int kLastHourIndex = 26;
constexpr int kHourSlots = 25;

// What one record tells, each value absent when the record does not give it.
struct Reading {
  std::optional<int> direction_deg;
  std::optional<int> speed_mph;
  std::optional<int> temperature_f;
  std::optional<int> rain_counter;
  std::optional<int> barometer_tenths_mb;
  std::optional<int> humidity_pct;
};

enum class Kind { kNone, kDavis, kUltimeterII, kUltimeter2000 };

int Byte(const std::string& record, int pos) {
  return static_cast<unsigned char>(record[static_cast<std::size_t>(pos - 1)]);
}

// Little-endian signed 16-bit value at bytes pos, pos + 1.
int Signed16(const std::string& record, int pos) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(Byte(record, pos) | (Byte(record, pos + 1) << 8)));
}

Reading Davis(const std::string& record, bool with_barometer, float ground_level_ft) {
  Reading r;
  r.temperature_f = Cint(Signed16(record, 3) / 10.0);
  r.speed_mph = Byte(record, 5);
  r.direction_deg = Signed16(record, 6);
  if (with_barometer) {
    const int raw = Cint(Signed16(record, 8) / 2.954);
    r.barometer_tenths_mb = Cint(raw * (1 + ground_level_ft * 0.00004017));
  }
  if (Byte(record, 11) < 101) r.humidity_pct = Byte(record, 11);
  r.rain_counter = Signed16(record, 12);
  return r;
}

Reading UltimeterII(const std::string& record) {
  Reading r;
  if (auto dir = WeatherHexField(record, 3, 1)) r.direction_deg = static_cast<int>(*dir * 22.5);
  if (auto speed = WeatherHexField(record, 4, 2)) r.speed_mph = Mid(record, 2, 1) == "#" ? *speed * 5 / 8 : *speed;  // km/h / 1.6
  if (auto temp = WeatherHexField(record, 6, 2)) r.temperature_f = *temp - 56;
  r.rain_counter = WeatherHexField(record, 12, 4);
  return r;
}

Reading Ultimeter2000(const std::string& record, int humidity_at) {
  Reading r;
  if (auto speed = WeatherHexField(record, 4, 4)) r.speed_mph = Cint(*speed / 16.0);
  if (auto dir = WeatherHexField(record, 10, 2)) r.direction_deg = static_cast<int>(*dir * 1.40625);
  if (auto temp = WeatherHexField(record, 12, 4)) r.temperature_f = Cint(*temp / 10.0);
  r.rain_counter = WeatherHexField(record, 16, 4);
  r.barometer_tenths_mb = WeatherHexField(record, 20, 4);
  if (auto humidity = WeatherHexField(record, humidity_at, 4)) r.humidity_pct = Cint(*humidity / 10.0);
  return r;
}

bool IsUltimeter2000Length(std::size_t length) {
  return length == 43 || length == 47 || length == 51 || length == 55;
}

Kind KindOf(const Settings& cfg, std::size_t length, int length_code) {
  if (length_code == kRelayedUltimeterII) return length == 15 ? Kind::kUltimeterII : Kind::kNone;
  if (length_code == kRelayedUltimeter2000 || length_code == kRelayedUltimeterPacket) {
    return IsUltimeter2000Length(length) ? Kind::kUltimeter2000 : Kind::kNone;
  }
  if (length_code != kOwnStationRecord) return Kind::kNone;
  const bool davis = IsDavis(cfg.AuxWx);
  if (length == 15) return davis ? Kind::kDavis : Kind::kUltimeterII;
  return IsUltimeter2000Length(length) ? Kind::kUltimeter2000 : Kind::kNone;
}

std::string Tag(Kind kind, int length_code) {
  if (length_code == kRelayedUltimeterII) return "dUIIr";
  if (length_code == kRelayedUltimeter2000) return "dU2kr";
  if (length_code == kRelayedUltimeterPacket) return "dUpkm";
  if (kind == Kind::kDavis) return "dDvs";
  return kind == Kind::kUltimeterII ? "dUII" : "dU2k";
}

// digits digits with leading zeros, the value held within what they can show.
std::string Digits(std::optional<int> value, int digits) {
  if (!value) return std::string(static_cast<std::size_t>(digits), '.');
  const int most = digits == 4 ? 9999 : 999;
  return Right("0000" + std::to_string(std::clamp(*value, 0, most)), digits);
}

std::string Temperature(std::optional<int> temperature_f) {
  if (!temperature_f) return "/T...";
  if (*temperature_f < 0) return "/T-" + Digits(std::min(-*temperature_f, 99), 2);
  return "/T" + Digits(temperature_f, 3);
}

std::string Direction(std::optional<int> direction_deg) {
  if (direction_deg && *direction_deg % 360 == 0) return "360";
  return Digits(direction_deg ? std::optional<int>(*direction_deg % 360) : std::nullopt, 3);
}

struct RainFields {
  std::string hour = "/R...";
  std::string day = "p...";
};

// The own station's rain history: the counter at the start of each
// ten-minute slot of the hour and of each hour of the day.  The rain of the
// last hour (day) is measured from the oldest slot (hour) kept, the one
// written next; a counter that went back restarts the history.
void StartHistory(StationTables& t, std::int16_t counter, int slot, int hour) {
  std::fill_n(t.WxCounts.begin(), 6, counter);
  std::fill_n(t.WxSamples.begin(), kHourSlots, counter);
  t.WxCounts[kLastSlotIndex] = static_cast<std::int16_t>(slot);
  t.WxSamples[kLastHourIndex] = static_cast<std::int16_t>(hour);
}

RainFields RainHistory(StationTables& t, int counter, const std::string& clock_hms) {
  counter = std::clamp(counter, 0, 32767);  // the history keeps 16-bit values
  const int slot = static_cast<int>(textutil::Val(Mid(clock_hms, 4, 1)));
  const int hour = static_cast<int>(textutil::Val(Mid(clock_hms, 1, 2)));
  if (slot < 0 || slot > 5 || hour < 0 || hour > 23) return {};
  const auto value = static_cast<std::int16_t>(counter);
  if (t.WxCounts[kLastSlotIndex] == kHistoryNotStarted) StartHistory(t, value, slot, hour);
  const int hourly = counter - t.WxCounts[static_cast<std::size_t>((slot + 1) % 6)];
  const int daily = counter - t.WxSamples[static_cast<std::size_t>((hour + 1) % 24)];
  if (hourly < 0 || daily < 0) {
    t.WxCounts[kLastSlotIndex] = kHistoryNotStarted;
    return {};
  }
  if (slot != t.WxCounts[kLastSlotIndex]) {
    t.WxCounts[static_cast<std::size_t>(slot)] = value;
    t.WxCounts[kLastSlotIndex] = static_cast<std::int16_t>(slot);
  }
  if (hour != t.WxSamples[kLastHourIndex]) {
    t.WxSamples[static_cast<std::size_t>(hour)] = value;
    t.WxSamples[kLastHourIndex] = static_cast<std::int16_t>(hour);
  }
  return {"/R" + Digits(hourly, 3), "p" + Digits(daily, 3)};
}

RainFields Rain(Station& st, Kind kind, int length_code, std::optional<int> counter) {
  RainFields rain;
  if (length_code == kRelayedUltimeter2000) {
    if (counter) rain.day = "x" + Digits(counter, 3);
  } else if (length_code == kRelayedUltimeterPacket) {
    if (counter) rain.hour = "c" + Digits(counter, 3);
  } else if (length_code == kOwnStationRecord && counter && st.settings.RainGaugeRes != 0) {
    const int scaled = textutil::FloorInt(100.0 / st.settings.RainGaugeRes * *counter);
    rain = RainHistory(st.tables, scaled, st.platform.clock.time());
  }
  if (kind == Kind::kUltimeterII && counter && *counter != 0) rain.hour = "#" + Digits(counter, 4);
  return rain;
}

// The speed written: the own station's smoothed wind, with its gust kept;
// a relayed record's own speed (mixing it into the own station's smoothing
// would give both stations a wrong wind).
std::optional<int> Wind(WeatherState& wx, bool own, std::optional<int> speed_mph) {
  if (!own) return speed_mph;
  if (!speed_mph) return std::nullopt;
  wx.WindSmooth = 0.6f * wx.WindSmooth + 0.4f * static_cast<float>(*speed_mph);
  wx.WindGust = std::max(0.95f * wx.WindGust, static_cast<float>(*speed_mph));
  return Cint(wx.WindSmooth);
}

Reading Read(const Settings& cfg, Kind kind, int length_code, const std::string& record) {
  if (kind == Kind::kDavis) return Davis(record, cfg.AuxWx == WxUnit::kDavisBarometer, cfg.AvgGndLvl);
  if (kind == Kind::kUltimeterII) return UltimeterII(record);
  return Ultimeter2000(record, length_code == kRelayedUltimeterPacket ? 36 : 28);
}

}  // namespace

std::string DecodeWeatherRecord(Station& st, const std::string& record, int length_code) {
  const Kind kind = KindOf(st.settings, record.size(), length_code);
  if (kind == Kind::kNone) return "";
  Reading r = Read(st.settings, kind, length_code, record);
  if (r.temperature_f && *r.temperature_f > kNegativeTemperatureFrom) *r.temperature_f -= kNegativeTemperatureShift;
  const bool own = length_code == kOwnStationRecord;
  const std::optional<int> speed = Wind(st.wx, own, r.speed_mph);
  const RainFields rain = Rain(st, kind, length_code, r.rain_counter);
  std::string report = "_" + Direction(r.direction_deg) + "/" + Digits(speed, 3) + Temperature(r.temperature_f);
  report += rain.hour + rain.day;
  if (r.barometer_tenths_mb) report += "b" + Right("0000" + std::to_string(std::abs(*r.barometer_tenths_mb)), 4);
  if (r.humidity_pct) report += "h" + Right("00" + std::to_string(std::clamp(*r.humidity_pct, 0, 100)), 2);
  report += "g" + (own ? Digits(Cint(st.wx.WindGust), 3) : std::string("..."));
  return report + Tag(kind, length_code);
}

}  // namespace kivu
