#pragma once
// Reading the weather station on port 2, without the port: the Ultimeter's
// stream of lines, the Davis "LOOP" exchange byte by byte, which records a
// poll decodes and which it only shows, the values a station can measure
// (a record claiming another gives that value as unknown), and the test
// after a poll that brings the own position beacon forward.
//
// The station layer owns the port and the timing: it hands each of these
// what the port gave and acts on what they say.  The record itself is
// turned into a weather report by DecodeWeatherRecord (kivu/tx/weather_record.h).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kivu {

// ---- Ultimeter II and Ultimeter 2000: one record a line ----
//
// The station ends each record with CR LF.  A line is read up to its CR, so
// the LF of the line before stays at its front:
//   "\n*A108500000012"                              Ultimeter II, 15 characters
//   "\n!!0040009C030200152794000001F4000000000000"  Ultimeter 2000, 43 (47, 51)
class UltimeterLineReader {
 public:
  static constexpr std::size_t kLineWaiting = 20;  // a line is read while more than 19 wait
  static constexpr std::size_t kMaxHeld = 2048;    // the port's buffer: older bytes are lost

  // What the port had since the last call.
  void take(std::string_view bytes);
  // One poll: while more than 19 characters are held, the next complete line
  // is read (a line still without its CR stays for the next poll); when the
  // last line read is empty one more is read.  The last line read, "" when
  // none was.
  std::string poll();
  std::size_t held() const { return held_.size(); }
  // What is held for the next poll (a line still without its CR).
  const std::string& rest() const { return held_; }

 private:
  std::optional<std::string> next_line();
  std::string held_;
};

// ---- Davis: a "LOOP" request answered by one binary record ----
//
// Request "LOOP", bytes 255 255 and CR.  The station answers a header byte 1,
// the 15-byte record and its 2-byte check (CRC-16, polynomial 0x1021 from 0,
// high byte first, so that the CRC over record and check is 0).  Record
// bytes: 3-4 outside temperature (tenths of a degree F), 5 wind speed (mph),
// 6-7 wind direction (degrees), 8-9 barometer (thousandths of an inch of
// mercury), 11 outside humidity (percent), 12-13 rain counter; little-endian
// signed 16-bit values.
class DavisLoop {
 public:
  static constexpr int kMaxReads = 1000;  // reads looking for the header, then again for the rest
  static constexpr std::size_t kRecordBytes = 15;
  static constexpr std::size_t kCheckBytes = 2;
  static constexpr char kHeader = 1;

  enum class Outcome {
    kRecord,      // 15 bytes, and the check when the station sent it
    kNoAnswer,    // no header byte within the reads
    kHalfRecord,  // the header and fewer than 15 bytes
    kBadCheck,    // 15 bytes whose check does not match: a damaged record
  };
  struct Result {
    Outcome outcome = Outcome::kNoAnswer;
    std::string record;    // the record bytes got (15 for kRecord and kBadCheck)
    bool checked = false;  // the check bytes came and matched
  };

  // What the station layer writes after emptying the port.
  static std::string Request();
  // How many bytes the next read asks the port for: 1 while looking for the
  // header, then what the record and its check still lack.
  std::size_t wanted() const;
  // What one read gave; an empty read counts as a read too, so that a
  // station that never answers ends the exchange.
  void take(std::string_view bytes);
  // The record and its check are complete, or the reads are used up.
  bool finished() const;
  // What the exchange has come to if it ends now.  A record whose check
  // bytes never came is taken as it is (a station that sends none).
  Result result() const;

 private:
  bool header_seen_ = false;
  int reads_ = 0;
  std::string record_;
  std::string check_;
};

// The record check a Davis station sends after its record.
std::uint16_t DavisCrc(std::string_view bytes);

// The short text of an outcome for the message row ("" for a record).
std::string DavisOutcomeText(DavisLoop::Outcome outcome);

// ---- What a poll does with the record read ----
enum class PolledRecordUse {
  kNothing,   // empty: the station did not answer
  kDecode,    // 15, 43, 47 or 51 characters
  kShowOnly,  // any other length: shown on the message row, not decoded
};
PolledRecordUse UsePolledRecord(std::string_view record);
// The record as the message row shows it: control bytes as blanks.
std::string PolledRecordText(std::string_view record);

// ---- The values a station can measure ----
// A station claiming more (a wind of 999, -300 degrees F) reports a broken
// sensor or a damaged record; the value is unknown, never passed on.
inline constexpr int kMaxWindMph = 250;
inline constexpr int kMinTemperatureF = -99;
inline constexpr int kMaxTemperatureF = 199;
inline constexpr int kMaxDirectionDeg = 360;
inline constexpr int kMinBarometerTenthsMb = 8000;
inline constexpr int kMaxBarometerTenthsMb = 11000;

// Fields of a weather report.
enum class WxField : unsigned {
  kDirection = 1,
  kSpeed = 2,
  kTemperature = 4,
  kBarometer = 8,
  kHumidity = 16,
};
struct WxFields {
  unsigned bits = 0;
  bool has(WxField f) const { return (bits & static_cast<unsigned>(f)) != 0; }
  void add(WxField f) { bits |= static_cast<unsigned>(f); }
  bool empty() const { return bits == 0; }
};

// An Ultimeter record (15 characters, or an Ultimeter 2000 record with its
// humidity at humidity_at) with every hexadecimal field whose value is
// beyond the limits written as "-" digits, which the decoder reads as
// unknown.  Records of other lengths come back as they are.
std::string MarkUltimeterOutOfRange(std::string_view record, int humidity_at = 28);

// The fields of a 15-byte Davis record beyond the limits (the barometer as
// reduced to sea level, and only with a barometer).  A binary record has no
// "unknown": a wind speed beyond them means the record is not decoded at
// all (the smoothed wind would carry it on); the other fields are blanked
// in the report with MaskReportFields.
WxFields DavisOutOfRange(std::string_view record, bool with_barometer, float ground_level_ft);

// A weather report ("_220/004/T077/R...p...b0132h50g006dDvs") with the
// given fields unknown: direction, speed and temperature as dots, the
// barometer and humidity fields left out.
std::string MaskReportFields(std::string report, WxFields fields);

// ---- After a poll ----
// When the report differs from the last one from its 10th character on, or
// the smoothed wind exceeds the wind alarm, and the own position beacon's
// due time lies more than the device transmit period away from now: the new
// due time, one second before now, so that the beacon carries the weather
// at the next scheduler pass.  Nothing otherwise.
std::optional<float> WeatherBeaconDue(std::string_view report, std::string_view last_report,
                                      float wind_smooth_mph, float alarm_wind_mph,
                                      float next_posit_time_s, float now_s, float device_tx_period_s);

}  // namespace kivu
