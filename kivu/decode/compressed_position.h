#pragma once
// Compressed positions: the 13 characters that today's stations send in place
// of the 19-character latitude, table, longitude and symbol text, and the
// text report each one stands for.
//
//   block  1     symbol table: "/", "\", an overlay "A".."Z", or "a".."j"
//                for the overlay digits 0..9
//          2-5   latitude, four base-91 characters (each its code - 33)
//          6-9   longitude, four base-91 characters
//          10    symbol code
//          11-12 c and s; a blank c means nothing follows from them
//          13    compression type T: bits 3-4 of its value equal to 2 mean
//                the fix came from a GGA sentence
//   latitude  = 90 - (y1 91^3 + y2 91^2 + y3 91 + y4) / 380926 degrees north
//   longitude = -180 + (x1 91^3 + x2 91^2 + x3 91 + x4) / 190463 degrees east
//   GGA fix: altitude 1.002^(c 91 + s) feet; else c "{": range 2 x 1.08^s
//   miles; else course c x 4 degrees and speed 1.08^s - 1 knots.
//
// As a text report the block becomes the record columns every position has:
//   "/5L!!<*e7>7P[" -> "4930.00N/07245.00W>088/036"
//   latitude DDMM.mmN, the table (an overlay digit for "a".."j"), longitude
//   DDDMM.mmW, the symbol, then "ccc/sss" course and speed, "RNG" + four
//   digits of range in miles, or "/A=" + six digits of altitude in feet.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kivu {

inline constexpr std::size_t kCompressedBlockLength = 13;

// What c and s carry.
enum class CompressedExtra { kNone, kCourseSpeed, kRange, kAltitude };

struct CompressedPosition {
  double lat_deg = 0;   // north positive
  double lon_deg = 0;   // east positive
  char table = '/';     // as sent
  char symbol = '/';
  CompressedExtra extra = CompressedExtra::kNone;
  int course_deg = 0;       // kCourseSpeed
  double speed_kn = 0;      // kCourseSpeed
  double range_mi = 0;      // kRange
  double altitude_ft = 0;   // kAltitude
};

// The block at the front of text; nothing when text is shorter than 13
// characters, a character lies outside what its place allows (base-91 is
// "!".."{"), or the position lies beyond 90 degrees of latitude or 180 of
// longitude.
std::optional<CompressedPosition> ReadCompressedPosition(std::string_view text);

// The table character as the text report carries it: "a".."j" are the
// overlay digits "0".."9", every other table stays.
char TextTable(char table);

// The position as the text report stores it: 19 characters of latitude,
// table, longitude and symbol, then the course/speed, range or altitude text.
std::string CompressedAsText(const CompressedPosition& position);

// The information field of a report whose position is compressed, as the
// equivalent text report: "!" or "=" + block; "/" or "@" + 7-character time
// stamp + block; an object ";" + name (9) + "*" or "_" + stamp + block; an
// item ")" + name (3-9) + "!" or "_" + block.  The block is replaced by its
// text, and what follows it is kept.  Nothing when the field has no valid
// block where its kind puts one.
std::optional<std::string> ExpandCompressedReport(std::string_view info);

}  // namespace kivu
