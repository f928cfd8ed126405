// libFuzzer target of the weather station records: raw bytes of any length
// as a record handed to DecodeWeatherRecord (own or relayed), as the stream
// an Ultimeter sends, and as what a Davis answers to "LOOP", each read and
// decoded as a poll does.  The first byte chooses the station kind, the
// length code of a relayed record, the rain gauge, the ground level and the
// time of day.  Every report must be printable, fit the own record and
// claim no temperature or wind beyond what a station can measure.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_station.h"
#include "kivu/decode/weather_station.h"
#include "kivu/model/weather_record.h"
#include "shared/text/safe_text.h"

namespace {

using kivu::fuzzing::Require;

constexpr int kLengthCodes[] = {kivu::kOwnStationRecord, kivu::kRelayedUltimeterII, kivu::kRelayedUltimeter2000,
                                kivu::kRelayedUltimeterPacket};
constexpr kivu::WxUnit kUnits[] = {kivu::WxUnit::kUltimeter, kivu::WxUnit::kDavisBarometer, kivu::WxUnit::kDavis,
                                   kivu::WxUnit::kNone};

void CheckReport(const std::string& report, const std::string& record, bool limited) {
  if (report.empty()) return;
  Require(report[0] == '_', "a report starts with the weather symbol", report, record);
  Require(report.size() <= 44, "a report fits the own record from column 37", report, record);
  Require(!textutil::HasControl(report), "a report holds no control characters", report, record);
  if (!limited || report.size() < 13) return;
  const std::string speed = report.substr(5, 3);
  if (speed != "...") Require(std::stoi(speed) <= kivu::kMaxWindMph, "no wind beyond the limit", report, record);
  const std::string temp = report.substr(10, 3);
  if (temp != "...") {
    const int f = std::stoi(temp);
    Require(f >= kivu::kMinTemperatureF && f <= kivu::kMaxTemperatureF, "no temperature beyond the limits", report,
            record);
  }
}

void DecodeOwn(kivu::Station& st, const std::string& record) {
  using kivu::PolledRecordUse;
  if (kivu::UsePolledRecord(record) != PolledRecordUse::kDecode) {
    Require(!textutil::HasControl(kivu::PolledRecordText(record)), "a shown record holds no control characters");
    return;
  }
  if (kivu::IsDavis(st.settings.AuxWx)) {
    const kivu::WxFields bad = kivu::DavisOutOfRange(record, st.settings.AuxWx == kivu::WxUnit::kDavisBarometer,
                                                     st.settings.AvgGndLvl);
    if (bad.has(kivu::WxField::kSpeed)) return;
    const std::string report =
        kivu::MaskReportFields(kivu::DecodeWeatherRecord(st, record, kivu::kOwnStationRecord), bad);
    CheckReport(report, record, true);
    return;
  }
  const std::string marked = kivu::MarkUltimeterOutOfRange(record);
  CheckReport(kivu::DecodeWeatherRecord(st, marked, kivu::kOwnStationRecord), marked, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  platform::Platform& devices = kivu::fuzzing::Devices();
  static kivu::Station st(devices);
  const std::uint8_t choice = data[0];
  devices.clock = platform::Clock::Simulated(kivu::fuzzing::kNoon + (choice >> 4) * 3700);
  st.settings = kivu::Settings{};
  st.settings.AuxWx = kUnits[choice & 3];
  st.settings.RainGaugeRes = (choice & 4) ? 10 : (choice & 8) ? 0 : 100;
  st.settings.AvgGndLvl = (choice & 16) ? 5280.0f : 0.0f;
  st.tables.WxCounts = {0, 0, 0, 0, 0, 0, 0, 9};
  st.tables.WxSamples = {};
  st.wx = kivu::WeatherState{};
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);

  if (kivu::IsDavis(st.settings.AuxWx)) {
    // As a Davis's answer to LOOP, one read at a time.
    kivu::DavisLoop loop;
    std::size_t at = 0;
    while (!loop.finished()) {
      const std::string got = input.substr(std::min(at, input.size()), loop.wanted());
      at += got.size();
      loop.take(got);
    }
    const kivu::DavisLoop::Result result = loop.result();
    Require(result.record.size() <= kivu::DavisLoop::kRecordBytes, "a Davis record is at most 15 bytes");
    if (result.outcome == kivu::DavisLoop::Outcome::kRecord) DecodeOwn(st, result.record);
  } else {
    // As the Ultimeter's stream: every poll's record, as the bytes come in pieces.
    kivu::UltimeterLineReader lines;
    for (std::size_t at = 0; at < input.size(); at += 17) {
      lines.take(std::string_view(input).substr(at, 17));
      DecodeOwn(st, lines.poll());
    }
  }

  // The bytes as one record, own or relayed, as they come (after the polls:
  // an own record taken without the limits moves the smoothed wind).
  const int code = kLengthCodes[(choice >> 5) & 3];
  CheckReport(kivu::DecodeWeatherRecord(st, input, code), input, false);
  return 0;
}
