/*
 * Builds NMEA sentences from the fixed columns of an 80-character station record, and the name of
 * the log file for them. GgaOutSentences and WaypointSentence both go through RecordPosition first
 * and return an empty result when it finds no complete position. The simulated receiver sentences
 * get their frame and checksum from NmeaLine; the waypoint sentence is put together without it.
 */
#include "kivu/decode/gps_output.h"

#include <cmath>
#include <cstdio>

#include "kivu/decode/nmea_fields.h"

namespace kivu {
namespace {

// An offset counted from 0, so the search begins at column 45.
constexpr int kAltitudeAfterCol = 44;  // "/A=" of the record's comment, not of its course

bool Digits(const std::string& text) {
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
  }
  return !text.empty();
}

// The record's position as the sentences write it: "DDMM.mm", "N",
// "DDDMM.mm", "W"; false when the columns hold none.
bool RecordPosition(const textutil::Record<80>& rec, std::string* lat, std::string* ns, std::string* lon,
                    std::string* ew) {
  *lat = rec.cols(19, 25);
  *ns = rec.cols(26, 26);
  *lon = rec.cols(28, 35);
  *ew = rec.cols(36, 36);
  // Minutes need both decimals: "4203.8 " fails on its trailing blank. The output strings are
  // filled even when the result is false.
  const bool shape = Digits(lat->substr(0, 4)) && (*lat)[4] == '.' && Digits(lat->substr(5)) &&
                     Digits(lon->substr(0, 5)) && (*lon)[5] == '.' && Digits(lon->substr(6));
  return shape && (*ns == "N" || *ns == "S") && (*ew == "E" || *ew == "W");
}

}  // namespace

// The checksum covers exactly the text passed in, so callers leave out the "$" and "*".
std::string NmeaLine(const std::string& text) { return "$" + text + "*" + NmeaChecksum(text) + "\r\n"; }

GgaOut GgaOutSentences(const textutil::Record<80>& rec, int local_hour, int minute, int second,
                       float utc_offset_hours) {
  GgaOut out;
  std::string lat, ns, lon, ew;
  if (!RecordPosition(rec, &lat, &ns, &lon, &ew)) return out;
  // Local hour 2 at offset 3 gives -1, which the next line turns into 23 of the day before.
  int hour = (local_hour - static_cast<int>(std::floor(utc_offset_hours))) % 24;
  if (hour < 0) hour += 24;
  char time[16];
  std::snprintf(time, sizeof time, "%02d%02d%02d", hour, minute % 60, second % 60);
  std::string altitude;
  const std::string text = rec.text();
  // Without a numeric altitude the field stays empty, but its commas remain so that later fields
  // keep their places.
  if (const std::size_t a = text.find("/A=", kAltitudeAfterCol); a != std::string::npos) {
    const std::string digits = text.substr(a + 3, 6);
    if (Digits(digits)) altitude = digits;
  }
  out.at_once.push_back(NmeaLine("GPGGA," + std::string(time) + "," + lat + "," + ns + "," + lon + "," + ew +
                                 ",4,,," + altitude + ",F,,,,"));
  // This sentence and the next are constants; nothing of the record enters them.
  out.at_once.push_back(NmeaLine("GPGSA,A,3,02,07,15,19,,,,,,,,,2.9,1.9,1.9"));
  out.at_once.push_back(NmeaLine("GPGSV,1,1,04,02,38,303,44,07,20,245,42,15,53,115,42,19,48,179,43"));
  if (rec.col(41) == '/' && rec.col(45) == '/') {
    const std::string course = rec.cols(38, 40), speed = rec.cols(42, 44);
    if (Digits(course) && Digits(speed)) out.after_pause = NmeaLine("GPVTG," + course + ",T,,M," + speed + ",N,,K");
  }
  return out;
}

std::string NmeaLogName(std::string_view local_stamp) {
  std::string stamp(local_stamp.substr(0, 6));
  // Non-digits become "0" and short stamps are filled up, so the substr calls below find six
  // digits: " 91235" gives "logs\NMEA1235.09".
  for (char& ch : stamp) {
    if (ch < '0' || ch > '9') ch = '0';
  }
  stamp.resize(6, '0');
  return "logs\\NMEA" + stamp.substr(2, 4) + "." + stamp.substr(0, 2);
}

std::string WaypointSentence(const textutil::Record<80>& rec) {
  std::string lat, ns, lon, ew;
  if (!RecordPosition(rec, &lat, &ns, &lon, &ew)) return "";
  std::string call = rec.cols(1, 9);
  while (!call.empty() && call.back() == ' ') call.pop_back();
  std::string name;
  // The end of the call is kept because the suffix tells stations apart: "KB1ABC-12" becomes
  // "ABC-12". Filtering follows the cut, so the name can be shorter than six.
  for (char ch : call.size() > 6 ? call.substr(call.size() - 6) : call) {
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-') name += ch;
  }
  return "$GPWPL," + lat + "," + ns + "," + lon + "," + ew + "," + name + "\r\n";
}

}  // namespace kivu
