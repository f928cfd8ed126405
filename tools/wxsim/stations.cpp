/*
 * Turns the weather of one moment into the bytes a station sends: a binary record with a CRC for
 * the Davis, a line of hex text for each Ultimeter. Values stay optional until they are written,
 * where a lacking one becomes the format's own filler. DavisStation gathers input until a whole
 * request is there, then answers with the script's weather at the caller's time.
 */
#include "tools/wxsim/stations.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace wxsim {
namespace {

constexpr int kLacking16 = 32767;
constexpr int kLackingByte = 255;

int Round(double v) { return static_cast<int>(std::lround(v)); }

// pos counts from 1, as in the record's description, and the low byte goes first: 77 F is 770,
// 0x0302, sent as 02 03. Negative values go out in two's complement.
void Put16(std::string* record, int pos, int value) {
  const auto word = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(value, -32768, 65535)));
  (*record)[static_cast<std::size_t>(pos - 1)] = static_cast<char>(word & 0xFF);
  (*record)[static_cast<std::size_t>(pos)] = static_cast<char>(word >> 8);
}

int RainCounter(const Weather& w, const StationSetup& setup) {
  return w.rain_in ? Round(*w.rain_in * setup.gauge_per_inch) : 0;
}

// count upper-case hex digits of value (its low bits), or "-" digits when lacking.
std::string Hex(std::optional<long> value, int count) {
  if (!value) return std::string(static_cast<std::size_t>(count), '-');
  // The mask cuts a negative value to its field: -5 F in tenths is -50, which four digits show as
  // FFCE. Eight digits are a case apart because a shift by 32 is undefined where long has 32 bits.
  const unsigned long mask = count >= 8 ? 0xFFFFFFFFul : (1ul << (4 * count)) - 1;
  char text[16];
  std::snprintf(text, sizeof text, "%0*lX", count, static_cast<unsigned long>(*value) & mask);
  return text;
}

// Passes a lacking value through, so that Hex prints dashes for it.
std::optional<long> Scaled(const std::optional<double>& v, double factor) {
  if (!v) return std::nullopt;
  return std::lround(*v * factor);
}

}  // namespace

std::uint16_t Crc16(std::string_view bytes) {
  std::uint16_t crc = 0;
  for (unsigned char byte : bytes) {
    // The casts drop the bits that int arithmetic carries past the sixteenth.
    crc = static_cast<std::uint16_t>(crc ^ (byte << 8));
    for (int bit = 0; bit < 8; ++bit) crc = static_cast<std::uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
  }
  return crc;
}

std::string DavisRecord(const Weather& w, const StationSetup& setup) {
  std::string r(15, '\0');
  // A script has one temperature, so inside and outside get the same.
  const int temp = w.temperature_f ? Round(*w.temperature_f * 10) : kLacking16;
  Put16(&r, 1, temp);
  Put16(&r, 3, temp);
  r[4] = static_cast<char>(w.wind_mph ? std::clamp(Round(*w.wind_mph), 0, 255) : kLackingByte);
  Put16(&r, 6, w.direction_deg ? Round(*w.direction_deg) : kLacking16);
  // The station's own pressure: sea level less its height, in thousandths of an inch.
  const double station_mb =
      w.barometer_mb ? *w.barometer_mb / (1 + setup.ground_level_ft * 0.00004017) : 0.0;
  // At height 0, 1013.2 mb gives 29930.
  Put16(&r, 8, w.barometer_mb ? Round(station_mb * 10 * 2.954) : 0);
  const int humidity = w.humidity_pct ? std::clamp(Round(*w.humidity_pct), 0, 255) : kLackingByte;
  r[9] = static_cast<char>(humidity);
  r[10] = static_cast<char>(humidity);
  // Masked first so that the counter wraps at 65536 tips; Put16 alone would hold it at its limit.
  Put16(&r, 12, static_cast<std::int16_t>(static_cast<std::uint16_t>(RainCounter(w, setup) & 0xFFFF)));
  return r;
}

std::string DavisStation::answer(double now_s) const {
  const std::string record = DavisRecord(script_.at(now_s), setup_);
  std::uint16_t crc = Crc16(record);
  // Flips one bit in each CRC byte and leaves the record intact.
  if (setup_.fault == Fault::kBadCheck) crc ^= 0x0101;
  std::string out = std::string("\x06\x01", 2);
  if (setup_.fault == Fault::kHalfRecord) return out + record.substr(0, 7);
  return out + record + static_cast<char>(crc >> 8) + static_cast<char>(crc & 0xFF);
}

std::string DavisStation::input(std::string_view bytes, double now_s) {
  held_.append(bytes);
  std::string out;
  for (std::size_t at = held_.find("LOOP"); at != std::string::npos; at = held_.find("LOOP")) {
    // A request may arrive split over several calls; what has come stays in held_.
    if (held_.size() < at + 6) break;  // its two count bytes are still coming
    std::size_t end = at + 6;
    while (end < held_.size() && (held_[end] == '\r' || held_[end] == '\n')) ++end;
    held_.erase(0, end);
    // Silent stations count too, which keeps RunStdio's time moving.
    ++requests_;
    if (setup_.fault != Fault::kSilent) out += answer(now_s);
  }
  // Three bytes are kept because they may be the "LOO" of a request still arriving.
  if (held_.find("LOOP") == std::string::npos && held_.size() > 3) held_.erase(0, held_.size() - 3);
  return out;
}

std::string UltimeterIILine(const Weather& w, const StationSetup& setup) {
  std::optional<long> direction;
  // 350 degrees rounds to 16, which wraps to 0, north.
  if (w.direction_deg) direction = std::lround(*w.direction_deg / 22.5) % 16;
  std::optional<long> speed = Scaled(w.wind_mph, setup.kmh ? 1.6 : 1.0);
  // Clamped, since Hex's mask would turn 256 into 00.
  if (speed) speed = std::clamp(*speed, 0l, 255l);
  std::optional<long> temp;
  if (w.temperature_f) temp = std::clamp(std::lround(*w.temperature_f) + 56, 0l, 255l);
  return std::string(setup.kmh ? "#" : "*") + Hex(direction, 1) + Hex(speed, 2) + Hex(temp, 2) + "0000" +
         Hex(RainCounter(w, setup), 4) + "\r\n";
}

std::string Ultimeter2000Line(const Weather& w, const StationSetup& setup) {
  std::optional<long> direction;
  if (w.direction_deg) direction = std::lround(*w.direction_deg / 1.40625) % 256;
  std::string line = "!!" + Hex(Scaled(w.wind_mph, 16), 4) + "00" + Hex(direction, 2) +
                     Hex(Scaled(w.temperature_f, 10), 4) + Hex(RainCounter(w, setup), 4) +
                     Hex(Scaled(w.barometer_mb, 10), 4) + "0000" + Hex(Scaled(w.humidity_pct, 10), 4);
  // The fields take 30 characters; max keeps a shorter setting from cutting them.
  line.resize(std::max(line.size(), setup.ultimeter2000_length), '0');
  return line + "\r\n";
}

}  // namespace wxsim
