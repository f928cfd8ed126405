// The weather station's side of a poll, without the port.  Positions in
// records count from 1, as the record was read (an Ultimeter line with the
// LF in front).
#include "kivu/decode/weather_station.h"

#include <cmath>
#include <cstdlib>

#include "kivu/model/weather_hex_field.h"
#include "shared/text/basic.h"
#include "shared/text/safe_text.h"

namespace kivu {
namespace {

using textutil::Cint;
using textutil::Mid;

// ---- Ultimeter hexadecimal fields ----

void MarkUnknown(std::string* record, int pos, int count) {
  // Overwrites with as many dashes as it replaces, so the record keeps its length and the later
  // fields their positions.
  record->replace(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(count),
                  static_cast<std::size_t>(count), '-');
}

// A temperature in the station's 16-bit form: large values are negative.
int SignedTemperature(int value) { return value > 3200 ? value - 6553 : value; }

bool TemperatureInRange(int f) { return f >= kMinTemperatureF && f <= kMaxTemperatureF; }

bool IsUltimeter2000Length(std::size_t length) {
  return length == 43 || length == 47 || length == 51 || length == 55;
}

// ---- Davis binary fields ----

int Byte(std::string_view record, int pos) {
  // Goes through unsigned char because plain char may be signed: 0xFF must read as 255, not -1.
  // The caller has to make sure pos lies inside the record.
  return static_cast<unsigned char>(record[static_cast<std::size_t>(pos - 1)]);
}

// The low byte comes first, and the 16-bit cast restores the sign: bytes FE FF make 0xFFFE, which
// is -2.
int Signed16(std::string_view record, int pos) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(Byte(record, pos) | (Byte(record, pos + 1) << 8)));
}

}  // namespace

// ---- Ultimeter lines ----

void UltimeterLineReader::take(std::string_view bytes) {
  held_.append(bytes);
  // Drops the oldest bytes first, so after an overflow the front line may have lost its beginning.
  if (held_.size() > kMaxHeld) held_.erase(0, held_.size() - kMaxHeld);
}

// Takes the oldest complete line and removes its CR too. An LF sent after that CR stays behind as
// the first character of the next line.
std::optional<std::string> UltimeterLineReader::next_line() {
  const std::size_t cr = held_.find('\r');
  if (cr == std::string::npos) return std::nullopt;
  std::string line = held_.substr(0, cr);
  held_.erase(0, cr + 1);
  return line;
}

// Returns only the newest line it reads; older ones are discarded, so a backlog does not delay the
// current values. An unfinished line stays held for a later poll.
std::string UltimeterLineReader::poll() {
  std::string last;
  bool read_any = false;
  while (held_.size() >= kLineWaiting) {
    std::optional<std::string> line = next_line();
    if (!line) break;
    last = std::move(*line);
    read_any = true;
  }
  // When the last line read was empty, one more is tried even though fewer than kLineWaiting bytes
  // may be left.
  if (read_any && last.empty()) {
    if (std::optional<std::string> line = next_line()) last = std::move(*line);
  }
  return last;
}

// ---- Davis LOOP ----

std::string DavisLoop::Request() { return std::string("LOOP") + '\xFF' + '\xFF' + '\r'; }

// Asks for single bytes until the header is found, then for exactly what the record and its check
// bytes still lack.
std::size_t DavisLoop::wanted() const {
  if (!header_seen_) return 1;
  return kRecordBytes + kCheckBytes - record_.size() - check_.size();
}

void DavisLoop::take(std::string_view bytes) {
  if (finished()) return;
  // A read that brought nothing counts as well, so a silent station still reaches kMaxReads.
  if (bytes.empty()) {
    ++reads_;
    return;
  }
  for (char byte : bytes) {
    if (finished()) return;
    if (!header_seen_) {
      // While the header is sought each byte counts as a read, which bounds how much unrelated
      // data is skipped.
      ++reads_;
      if (byte == kHeader) {
        header_seen_ = true;
        reads_ = 0;  // the rest of the record gets reads of its own
      }
    } else if (record_.size() < kRecordBytes) {
      record_ += byte;
    } else {
      check_ += byte;
    }
  }
  if (header_seen_) ++reads_;
}

// True also when the reads have run out, so it does not mean that a record is complete; result()
// tells the cases apart.
bool DavisLoop::finished() const {
  if (reads_ >= kMaxReads) return true;
  return header_seen_ && record_.size() == kRecordBytes && check_.size() == kCheckBytes;
}

DavisLoop::Result DavisLoop::result() const {
  Result r;
  r.record = record_;
  if (!header_seen_) return r;
  if (record_.size() < kRecordBytes) {
    r.outcome = Outcome::kHalfRecord;
    return r;
  }
  // A full record whose check bytes did not all arrive is still given as kRecord, but without the
  // CRC having been worked out.
  if (check_.size() < kCheckBytes) {
    r.outcome = Outcome::kRecord;
    return r;
  }
  // The check bytes go through the CRC along with the record: sent high byte first, they bring an
  // intact one to 0.
  r.checked = DavisCrc(record_ + check_) == 0;
  r.outcome = r.checked ? Outcome::kRecord : Outcome::kBadCheck;
  return r;
}

// Bitwise CRC-16 with polynomial 0x1021, starting at 0, highest bit first. A single byte 0x01 is
// shifted up to 0x8000 and then gives 0x1021. The cast in the loop cuts off the bit shifted out at
// the top.
std::uint16_t DavisCrc(std::string_view bytes) {
  std::uint16_t crc = 0;
  for (char byte : bytes) {
    crc ^= static_cast<std::uint16_t>(static_cast<unsigned char>(byte) << 8);
    for (int bit = 0; bit < 8; ++bit)
      crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
  }
  return crc;
}

std::string DavisOutcomeText(DavisLoop::Outcome outcome) {
  switch (outcome) {
    case DavisLoop::Outcome::kRecord: return "";
    case DavisLoop::Outcome::kNoAnswer: return "WX station did not answer";
    case DavisLoop::Outcome::kHalfRecord: return "WX station sent half a record";
    case DavisLoop::Outcome::kBadCheck: return "WX station record damaged (check failed)";
  }
  return "";
}

// ---- Records of a poll ----

PolledRecordUse UsePolledRecord(std::string_view record) {
  switch (record.size()) {
    case 0: return PolledRecordUse::kNothing;
    case 15:
    case 43:
    case 47:
    case 51: return PolledRecordUse::kDecode;
    default: return PolledRecordUse::kShowOnly;
  }
}

std::string PolledRecordText(std::string_view record) { return textutil::BlankControls(record); }

// ---- Limits ----

std::string MarkUltimeterOutOfRange(std::string_view record, int humidity_at) {
  std::string out(record);
  if (record.size() == 15) {
    // 2 "#" km/h or mph, 3 direction, 4-5 speed, 6-7 temperature + 56.
    if (auto speed = WeatherHexField(record, 4, 2)) {
      // Multiplying before dividing keeps the integer precision: 100 km/h gives 500 / 8 = 62 mph.
      const int mph = record[1] == '#' ? *speed * 5 / 8 : *speed;
      if (mph > kMaxWindMph) MarkUnknown(&out, 4, 2);
    }
    return out;
  }
  if (!IsUltimeter2000Length(record.size())) return out;
  // 4-7 speed (sixteenths of a mph), 12-15 temperature (tenths F),
  // 20-23 barometer (tenths of a millibar), humidity (tenths of a percent).
  if (auto speed = WeatherHexField(record, 4, 4); speed && Cint(*speed / 16.0) > kMaxWindMph) MarkUnknown(&out, 4, 4);
  // The tenths are divided out first because SignedTemperature works on whole degrees: raw 0x02BC
  // is 700, so 70 F.
  if (auto temp = WeatherHexField(record, 12, 4); temp && !TemperatureInRange(SignedTemperature(Cint(*temp / 10.0))))
    MarkUnknown(&out, 12, 4);
  if (auto baro = WeatherHexField(record, 20, 4); baro && (*baro < kMinBarometerTenthsMb || *baro > kMaxBarometerTenthsMb))
    MarkUnknown(&out, 20, 4);
  // Only this field's position comes from the caller. Raw 0x03E8 is 1000 tenths, exactly 100
  // percent, and stays.
  if (auto humidity = WeatherHexField(record, humidity_at, 4); humidity && Cint(*humidity / 10.0) > 100)
    MarkUnknown(&out, humidity_at, 4);
  return out;
}

WxFields DavisOutOfRange(std::string_view record, bool with_barometer, float ground_level_ft) {
  WxFields bad;
  // A record of another length gives an empty set, which here means not judged rather than in
  // range. The check also keeps the byte reads below inside the record.
  if (record.size() != DavisLoop::kRecordBytes) return bad;
  if (!TemperatureInRange(SignedTemperature(Cint(Signed16(record, 3) / 10.0)))) bad.add(WxField::kTemperature);
  if (Byte(record, 5) > kMaxWindMph) bad.add(WxField::kSpeed);
  const int direction = Signed16(record, 6);
  if (direction < 0 || direction > kMaxDirectionDeg) bad.add(WxField::kDirection);
  if (with_barometer) {
    // Dividing by 2.954 brings the raw reading to tenths of a millibar, and the factor adds about
    // 4 percent per 1000 feet: raw 29540 is 10000 at the station and near 10400 at sea level from
    // 1000 feet up.
    const int sea_level = Cint(Cint(Signed16(record, 8) / 2.954) * (1 + ground_level_ft * 0.00004017));
    if (sea_level < kMinBarometerTenthsMb || sea_level > kMaxBarometerTenthsMb) bad.add(WxField::kBarometer);
  }
  return bad;  // the humidity is used only when below 101
}

namespace {

// Drops the field of letter and digits digits found from the 14th character on.
void DropField(std::string* report, char letter, std::size_t digits) {
  // Index 13 lies just past the fixed wind and temperature part. A letter without enough digits
  // after it is passed over and the search goes on; only the first full match is erased.
  for (std::size_t at = report->find(letter, 13); at != std::string::npos; at = report->find(letter, at + 1)) {
    const std::string_view field = std::string_view(*report).substr(at + 1, digits);
    if (field.size() == digits && field.find_first_not_of("0123456789") == std::string_view::npos) {
      report->erase(at, digits + 1);
      return;
    }
  }
}

}  // namespace

// Wind and temperature have fixed places and become dots of equal width. Barometer and humidity
// are found by their letter and removed whole, which shortens the report. A text without the fixed
// part comes back unchanged.
std::string MaskReportFields(std::string report, WxFields fields) {
  // "_" 1, direction 2-4, "/" 5, speed 6-8, "/T" 9-10 and the temperature 11-13.
  if (report.size() < 13 || report[0] != '_') return report;
  if (fields.has(WxField::kDirection)) report.replace(1, 3, "...");
  if (fields.has(WxField::kSpeed)) report.replace(5, 3, "...");
  if (fields.has(WxField::kTemperature)) report.replace(10, 3, "...");
  if (fields.has(WxField::kBarometer)) DropField(&report, 'b', 4);
  if (fields.has(WxField::kHumidity)) DropField(&report, 'h', 2);
  return report;
}

// ---- After a poll ----

std::optional<float> WeatherBeaconDue(std::string_view report, std::string_view last_report,
                                      float wind_smooth_mph, float alarm_wind_mph,
                                      float next_posit_time_s, float now_s, float device_tx_period_s) {
  // Comparing from character 10, the "T", leaves direction and speed out, so a shift of wind alone
  // is no change.
  const bool changed = Mid(report, 10) != Mid(last_report, 10);
  const bool windy = wind_smooth_mph > alarm_wind_mph;
  if (!changed && !windy) return std::nullopt;
  // With a position due within one period of now, before or after, no extra beacon is asked for:
  // next 100, now 95 and period 10 give nothing, but next 200 gives 94, a time already past.
  if (std::fabs(next_posit_time_s - now_s) <= device_tx_period_s) return std::nullopt;
  return now_s - 1;
}

}  // namespace kivu
