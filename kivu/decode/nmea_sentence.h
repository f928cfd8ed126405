#pragma once
// The NMEA sentences the station takes its positions from, as typed values.
// Field maps (1-based field numbers after the type):
//
//   $GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47
//          time   lat      N lon       E q sats hdop alt unit
//   $GPGLL,4916.45,N,12311.12,W,225444,A*31      lat N lon W (talker LC: LORAN)
//   $GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48    course (true) ... knots in field 5
//   $GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A
//          time   status (V: old fix) lat N lon E knots course
//   $HCHDM,238.5,M*11                            magnetic heading
//   $PGRMZ,246,f,3*1B                            altitude, unit (f feet, M metres)
//   $PxGLB...,alt,unit                           altitude, 3 characters more before the fields
//
// Quirks coped with: a GGA that ends after its quality field (a TNC's GPS
// pass-through of old); receivers that leave course and speed empty while
// standing still; course, speed and heading without leading zeros.
#include <optional>
#include <string>
#include <string_view>

#include "kivu/decode/nmea_fields.h"

namespace kivu {

enum class NmeaKind { kOther, kGga, kGll, kVtg, kRmc, kHdm, kRmz, kGlb };

struct NmeaSentence {
  NmeaKind kind = NmeaKind::kOther;
  NmeaCheck check = NmeaCheck::kMissing;
  std::string talker;  // 2 characters after "$" ("GP", "LC", "PG")
  std::string type;    // the 3 characters after the talker ("GGA")
  std::string body;    // the sentence without its checksum

  NmeaTimeField time;        // GGA, RMC
  NmeaPosition position;     // GGA, GLL, RMC
  char quality = ' ';        // GGA: "1" a good fix
  bool ends_after_quality = false;  // GGA: no fields after the quality
  std::optional<int> altitude_ft;   // GGA, RMZ, GLB: rounded to whole feet
  std::optional<int> course_deg;    // VTG, RMC (true course)
  std::optional<int> speed_kn;      // VTG, RMC, at most 999
  bool old_fix = false;             // RMC status "V"
  std::optional<int> heading_deg;   // HDM
  bool comma_lost = false;          // a field lay past position 99
};

// The sentence (from its "$"; a line end or trailing blanks may follow).
NmeaSentence ParseNmea(std::string_view sentence);

// Metres to feet as the receivers' altitude is converted.
inline constexpr double kFeetPerMetre = 3.2804;

}  // namespace kivu
