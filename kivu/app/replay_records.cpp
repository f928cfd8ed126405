// The records a replay shows: what each kind of replay file holds, and the
// raw NMEA sentences converted into position records.
//
// A history file holds position records, one a line (blank lines skipped);
// a backup file its "p," lines, the records after the "p,"; a raw NMEA file
// sentences, converted one by one (fields counted from 0 after the "$"
// word, checksum and line end off):
//   $GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47
//   -> (10 blanks)@221235z4807.03N/01131.00E/GGA/NUL/A=001789
//   GGA  1 time HHMMSS, 2-5 latitude, N/S, longitude, E/W, 9 altitude and
//        10 its unit ("M": metres, turned into feet), shown "/A=" + 6 digits
//   RMC  1 time, 2 status ("V": no course and speed, "NUL/NUL"), 3-6 the
//        position, 7 speed, 8 course, as course/speed in columns 38-44
//   GLL  1-4 the position; the record takes the station's Zulu stamp
//   VTG  1 course, 5 speed: they complete the record before it (a missing
//        one gives "VTG/ERR")
// The record: columns 11-18 "@" + the stamp's day + HHMM + "z" (stars when
// the time is missing), 19-26 latitude DDMM.mm + N/S (minutes cut to two
// decimals), 27 "/", 28-36 longitude DDDMM.mm + E/W, then "/" and the rest.
// A sentence of another type, or a position without its "." in place or its
// hemisphere letter, gives no record.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kivu/app/replay.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr double kFeetPerMetre = 3.2804;
constexpr int kCourseSpeedCol = 38;  // course/speed: columns 38-44
constexpr int kCourseSpeedWidth = 7;

// The comma-separated fields of a sentence, its checksum and line end off.
std::vector<std::string> Fields(const std::string& sentence) {
  std::string body = sentence.substr(0, sentence.find('*'));
  while (!body.empty() && (body.back() == '\r' || body.back() == '\n')) body.pop_back();
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t comma; (comma = body.find(',', start)) != std::string::npos; start = comma + 1)
    fields.push_back(body.substr(start, comma - start));
  fields.push_back(body.substr(start));
  return fields;
}

std::string Field(const std::vector<std::string>& fields, std::size_t index) {
  return index < fields.size() ? fields[index] : std::string();
}

// "@" + day + HHMM + "z", or stars when the time field is missing.
std::string TimeText(const std::string& time, const std::string& zulu_stamp) {
  if (time.size() < 4) return "*******\\";
  return "@" + textutil::Left(zulu_stamp, 2) + time.substr(0, 4) + "z";
}

// DDMM.mm N/S "/" DDDMM.mm E/W from the four fields from index on; "" when bad.
std::string LatLonText(const std::vector<std::string>& f, std::size_t index) {
  const std::string lat = Field(f, index);
  const std::string ns = Field(f, index + 1);
  const std::string lon = Field(f, index + 2);
  const std::string ew = Field(f, index + 3);
  if (lat.size() < 7 || lon.size() < 8 || (ns != "N" && ns != "S") || (ew != "E" && ew != "W")) return "";
  if (lat[4] != '.' || lon[5] != '.') return "";
  return lat.substr(0, 7) + ns + "/" + lon.substr(0, 8) + ew;
}

std::string CourseSpeed(const std::string& course, const std::string& speed, const std::string& missing) {
  if (course.empty() || speed.empty()) return missing;
  return textutil::Left(course + "   ", 3) + "/" + textutil::Left(speed + "   ", 3);
}

std::string AltitudeText(const std::vector<std::string>& f) {
  const std::string altitude = Field(f, 9);
  if (altitude.empty()) return "";
  double feet = textutil::Val(altitude);
  if (Field(f, 10) == "M") feet *= kFeetPerMetre;
  // Held to six digits before rounding: lround of a number no long holds (or
  // of no number) gives no defined value.
  const long whole = feet > 0 ? std::lround(std::min(feet, 999999.0)) : 0;
  return "/A=" + textutil::Right("000000" + std::to_string(whole), 6);
}

std::string Record(const std::string& time_text, const std::string& lat_lon, const std::string& rest) {
  if (lat_lon.empty()) return "";
  return textutil::Space(10) + time_text + lat_lon + "/" + rest;
}

bool IsBackupPosition(const std::string& line) { return line.rfind("p,", 0) == 0; }

}  // namespace

std::string NmeaToRecord(const std::string& sentence, const std::string& zulu_stamp) {
  if (sentence.size() < 7 || sentence[0] != '$') return "";
  const std::vector<std::string> f = Fields(sentence);
  const std::string type = sentence.substr(3, 3);
  if (type == "GGA")
    return Record(TimeText(Field(f, 1), zulu_stamp), LatLonText(f, 2), "GGA/NUL" + AltitudeText(f));
  if (type == "RMC") {
    const std::string cs = Field(f, 2) == "V" ? "NUL/NUL" : CourseSpeed(Field(f, 8), Field(f, 7), "NUL/NUL");
    return Record(TimeText(Field(f, 1), zulu_stamp), LatLonText(f, 3), cs);
  }
  if (type == "GLL") return Record("@" + textutil::Left(zulu_stamp, 7), LatLonText(f, 1), "GLL/NUL");
  return "";
}

std::vector<std::string> ReplayRecords(const std::vector<std::string>& lines, ReplayKind kind,
                                       const std::string& zulu_stamp) {
  std::vector<std::string> records;
  bool in_positions = false;
  for (const std::string& line : lines) {
    if (kind == ReplayKind::kBackup) {
      if (IsBackupPosition(line)) {
        in_positions = true;
        records.push_back(line.substr(2));
      } else if (in_positions) {
        break;
      }
    } else if (kind == ReplayKind::kNmea) {
      // A course/speed sentence completes the position record before it.
      if (line.size() >= 6 && line.compare(3, 3, "VTG") == 0) {
        if (records.empty()) continue;
        const std::vector<std::string> f = Fields(line);
        std::string& last = records.back();
        last.resize(std::max<std::size_t>(last.size(), kCourseSpeedCol - 1 + kCourseSpeedWidth), ' ');
        last.replace(kCourseSpeedCol - 1, kCourseSpeedWidth, CourseSpeed(Field(f, 1), Field(f, 5), "VTG/ERR"));
        continue;
      }
      const std::string record = NmeaToRecord(line, zulu_stamp);
      if (!record.empty()) records.push_back(record);
    } else if (!textutil::Trim(line).empty()) {
      records.push_back(line);
    }
  }
  return records;
}

}  // namespace kivu
