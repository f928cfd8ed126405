/*
 * Turns one NMEA sentence into typed values. ParseNmea splits off the checksum, takes talker and
 * type from fixed places and hands a field reader to the code for that kind. The reader moves on
 * with each call, so calls must follow the sentence's field order and unwanted fields must still
 * be read. A number that cannot be used is left absent, not set to zero. The checksum result is
 * only passed on; the fields are parsed whatever it says.
 */
#include "kivu/decode/nmea_sentence.h"

#include <cmath>
#include <cstdlib>

namespace kivu {
namespace {

constexpr int kFieldsStart = 7;     // the comma after "$GPGGA"
constexpr int kGlbPrefix = 3;       // GLB sentences' extra characters
constexpr int kMaxSpeed_kn = 999;   // three digits in the record
constexpr double kMaxAltitude_ft = 999999;  // six digits after "/A="

// A plain decimal number ("545.4", "-12", "5."); nothing else.
std::optional<double> Decimal(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  int digits = 0, points = 0;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      ++digits;
    } else if (text[i] == '.' && points == 0) {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  // An empty field, a lone sign or a lone point has no digit and so counts as absent.
  if (digits == 0 || text.size() > 12) return std::nullopt;
  // On its own strtod would also accept "1e5", "inf" or the start of "12abc"; the loop has refused
  // those. The copy supplies the closing null that a string_view may lack.
  return std::strtod(std::string(text).c_str(), nullptr);
}

// A course or heading in whole degrees, 0..360.
std::optional<int> Degrees(std::string_view field) {
  const auto value = Decimal(field);
  if (!value || *value < 0 || *value > 360) return std::nullopt;
  // Cut, not rounded: 359.9 gives 359, and 360 stays 360.
  return static_cast<int>(*value);
}

std::optional<int> Knots(std::string_view field) {
  const auto value = Decimal(field);
  if (!value || *value < 0) return std::nullopt;
  // Too high a speed is capped where a negative one is refused: 1200 gives 999, 5.9 gives 5.
  return *value > kMaxSpeed_kn ? kMaxSpeed_kn : static_cast<int>(*value);
}

// An altitude with its unit letter ("M" metres, anything else feet).
std::optional<int> Altitude(std::string_view field, std::string_view unit) {
  auto value = Decimal(field);
  if (!value) return std::nullopt;
  if (unit == "M" || unit == "m") *value *= kFeetPerMetre;
  // Tested after the conversion, so the limit is in feet for either unit. 545.4 with "M" becomes
  // 1789.13 and is stored as 1789.
  if (std::fabs(*value) > kMaxAltitude_ft) return std::nullopt;
  return static_cast<int>(std::lround(*value));
}

NmeaKind KindOf(std::string_view type) {
  if (type == "GGA") return NmeaKind::kGga;
  if (type == "GLL") return NmeaKind::kGll;
  if (type == "VTG") return NmeaKind::kVtg;
  if (type == "RMC") return NmeaKind::kRmc;
  if (type == "HDM") return NmeaKind::kHdm;
  if (type == "RMZ") return NmeaKind::kRmz;
  if (type == "GLB") return NmeaKind::kGlb;
  return NmeaKind::kOther;
}

void ReadGga(NmeaFields& fields, NmeaSentence& s) {
  s.time = NmeaTime(fields);
  s.position = NmeaLatLon(fields);
  // Without a position the quality stays blank and the altitude absent.
  if (!s.position.ok) return;
  const std::string quality = fields.NextOptional();
  s.quality = quality.empty() ? ' ' : quality[0];
  if (!fields.MoreFields()) {
    s.ends_after_quality = true;
    return;
  }
  fields.NextOptional();  // satellites in use
  fields.NextOptional();  // horizontal dilution
  // Read in its own statement because C++ does not fix the order in which arguments are evaluated;
  // two reads inside one call could swap altitude and unit.
  const std::string altitude = fields.NextOptional();
  s.altitude_ft = Altitude(altitude, fields.NextOptional());
}

void ReadVtg(NmeaFields& fields, NmeaSentence& s) {
  s.course_deg = Degrees(fields.Next());
  // Three reads carry the reader past fields 2 to 4, so the next one is the speed in knots.
  for (int skip = 0; skip < 3; ++skip) fields.NextOptional();  // "T", magnetic course, "M"
  s.speed_kn = Knots(fields.Next());
}

void ReadRmc(NmeaFields& fields, NmeaSentence& s) {
  s.time = NmeaTime(fields);
  s.old_fix = fields.NextOptional() == "V";
  s.position = NmeaLatLon(fields);
  if (!s.position.ok) return;
  // Speed comes before course here, the reverse of VTG.
  s.speed_kn = Knots(fields.NextOptional());
  s.course_deg = Degrees(fields.NextOptional());
}

}  // namespace

NmeaSentence ParseNmea(std::string_view sentence) {
  NmeaSentence s;
  CheckedSentence checked = CheckNmea(sentence);
  s.check = checked.check;
  s.body = std::move(checked.body);
  // The length test also protects the substr calls below, which throw when they start past the
  // end. A refused sentence keeps its check and body, with kind kOther.
  if (s.body.size() < 6 || s.body[0] != '$') return s;
  s.talker = s.body.substr(1, 2);
  s.type = s.body.substr(3, 3);
  s.kind = KindOf(s.type);
  NmeaFields fields(s.body, s.kind == NmeaKind::kGlb ? kFieldsStart + kGlbPrefix : kFieldsStart);
  switch (s.kind) {
    case NmeaKind::kGga: ReadGga(fields, s); break;
    case NmeaKind::kGll: s.position = NmeaLatLon(fields); break;
    case NmeaKind::kVtg: ReadVtg(fields, s); break;
    case NmeaKind::kRmc: ReadRmc(fields, s); break;
    case NmeaKind::kHdm: s.heading_deg = Degrees(fields.Next()); break;
    case NmeaKind::kRmz:
    case NmeaKind::kGlb: {
      const std::string altitude = fields.Next();
      s.altitude_ft = Altitude(altitude, fields.NextOptional());
      break;
    }
    case NmeaKind::kOther: break;
  }
  s.comma_lost = fields.comma_lost();
  return s;
}

}  // namespace kivu
