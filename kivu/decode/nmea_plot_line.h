#pragma once
// The position record a sentence makes, in the station list's 80 columns:
//
//   N0CALL    @221235z4807.03N/01131.00E>054/005/KIVU/good GGA FIX/A=000405
//   1-9 call  11-18 time  19-36 position  37 symbol  38-44 course/speed
//   45-49 source tag  50-62 fix text  63-71 "/A=" altitude in feet
//
// The time kind is "@" for the own GPS and "/" for a sentence heard in a
// packet, whose source tag is "/raw*" instead of "/KIVU".
#include <optional>
#include <string>
#include <string_view>

#include "kivu/decode/nmea_fields.h"
#include "shared/text/record.h"

namespace kivu {

enum class NmeaSource { kOwnGps, kPacket };

inline constexpr const char* kGoodGgaFix = "/good GGA FIX";
inline constexpr const char* kLastGpsFix = "/Last gps fix";
inline constexpr const char* kPaccommGga = "/PACCOMM  3.1";
inline constexpr const char* kBadLatLong = "/Bad Lat/Long";
inline constexpr const char* kLastGllFix = "/Last GLL fix";
inline constexpr const char* kLastLoranFix = "/Last LOR fix";
inline constexpr const char* kGoodRmcFix = "/good RMC Fix";
inline constexpr const char* kOldRmcFix = "/old RMC fix";

struct NmeaPlotFields {
  std::string call;                     // its first 9 characters
  NmeaSource source = NmeaSource::kOwnGps;
  std::string time_text;                // 8 characters (NmeaTimeText)
  std::string position;                 // 18 characters ("DDMM.mmN/DDDMM.mmW")
  std::string ssid_symbol = "//";       // what SsidSymbol gives for the entry
  std::string course_speed = "GGA/NUL"; // 7 characters
  std::string fix_text;
  std::optional<int> altitude_ft;
  bool qrt = false;                     // the own station, off the air
};

textutil::Record<80> NmeaPlotLine(const NmeaPlotFields& fields);

// "@" (or "/" from a packet) + the day of zulu_stamp ("DDHHMMz") + HHMM + "z";
// "*******/" when the sentence has no time.
std::string NmeaTimeText(NmeaSource source, const NmeaTimeField& time, std::string_view zulu_stamp);
// A GLL fix, which carries no time: "@" (or "/") + zulu_stamp.
std::string StampTimeText(NmeaSource source, std::string_view zulu_stamp);

// "054/005", or missing ("NUL/NUL", "VTG/ERR") when either value is absent.
std::string CourseSpeedText(std::optional<int> course_deg, std::optional<int> speed_kn,
                            std::string_view missing);
// "/A=" + six digits ("/A=000405"); a height below sea level "/A=-01312".
std::string AltitudeText(int feet);

}  // namespace kivu
