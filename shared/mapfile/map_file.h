#pragma once
// A vector map file: a seven-line header that places the map on the earth, a
// format line, the point section in one of three encodings, and the labels.
//
//   normal      one "X,Y" line per point, "0,0" + colour line per feature
//   Compressed  one 3-byte point code per line, " 0,0" + colour line per feature
//   LineFormat  one line per feature: colour digits, ",", all its point codes
//
// Both programs read maps with ReadMap; the editor writes them with WriteMap.
// Pure text work over bytes: nothing here draws or touches a file.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mapfile {

enum class Encoding { Normal, Compressed, LineFormat };

inline constexpr int kHeaderLines = 7;
// The compact encodings hold 0 <= X <= kMaxCompactX and 0 <= Y <= kMaxCompactY.
inline constexpr int kMaxCompactX = 3598;
inline constexpr int kMaxCompactY = 1798;

inline constexpr std::string_view kNewMapFormatLine = "NEW Map made by ETCHER...";
inline constexpr std::string_view kNewMapTerminatorName = "Labels follow";
inline constexpr std::string_view kOutOfRangeMessage =
    "POINTS OUT OF RANGE.  CANNOT SAVE AS COMPRESSED";

// Header lines 1-7 in file order, with the free comment text of each line.
struct MapHeader {
  float OriginLat = 0;      // degrees, north positive; top edge of the grid
  float OriginLon = 0;      // degrees, west positive; left edge of the grid
  float DotsPerDegree = 0;  // map dots per degree on both axes
  float CenterLat = 0;      // centre of the area the map covers
  float CenterLon = 0;
  float MapRange = 0;       // miles from the centre to the edge of that area
  float Reserved = 1;       // kept as read
  std::array<std::string, kHeaderLines> Comments;
};

// One record of the point section.  X = 0 is a feature start whose Y is the
// feature's colour (EGA 0-15), or the terminator when it is the last record;
// X > 0 is a point in map dots from the origin (X east, Y south).
struct MapRecord {
  std::int16_t X = 0;
  std::int16_t Y = 0;
  bool operator==(const MapRecord&) const = default;
};

struct MapLabel {
  std::string Name;  // without commas
  float Lat = 0;     // degrees
  float Lon = 0;     // degrees, west positive
  float Range = 0;   // shown while the map is drawn at this range in miles or less
  bool operator==(const MapLabel&) const = default;
};

struct MapFile {
  MapHeader Header;
  std::string FormatLine;  // line 8 as read
  // The record list; the last record is always the terminator.
  std::vector<MapRecord> Records = {MapRecord{}};
  // FeatureNames[k - 1] names the k-th record with X = 0; the terminator's
  // name is the last entry.
  std::vector<std::string> FeatureNames = {std::string(kNewMapTerminatorName)};
  std::vector<MapLabel> Labels;
};

// What a reader found wrong, by 1-based line number of the file.
struct MapProblem {
  int line = 0;
  std::string what;
  bool operator==(const MapProblem&) const = default;
};

struct ReadOptions {
  // The editor drops labels at latitude or longitude 0; the station keeps them.
  bool keep_zero_position_labels = false;
};

struct ReadResult {
  MapFile map;
  Encoding encoding = Encoding::Normal;
  bool end_marker_found = false;  // false: the file ended inside the point section
  std::vector<MapProblem> problems;  // empty for a clean file
};

struct WriteResult {
  std::string bytes;
  Encoding encoding = Encoding::Normal;  // the one written
  // 1-based numbers of the records outside the compact range; when there are
  // any, a compact encoding was asked for and the normal one written.
  std::vector<int> out_of_range_records;
};

// An empty map with the comment texts, format line and terminator a new map
// gets; the header values are left for the editor to compute.
MapFile NewMap();

// The encoding line 8 selects: "Compressed", "LineFormat", else normal.
Encoding EncodingOf(std::string_view format_line);
// A format line starting "Map generated " marks a machine-generated map.
bool IsGeneratedMap(std::string_view format_line);

// Loads whatever the bytes hold by the format's rules; never fails.
ReadResult ReadMap(std::string_view bytes, const ReadOptions& options = {});

// The 1-based numbers of the records outside 0..3598 by 0..1798.
std::vector<int> OutOfRangeRecords(const MapFile& map);
// The whole file, lines ending in CR LF.  Out-of-range records force the
// normal encoding.
WriteResult WriteMap(const MapFile& map, Encoding encoding);

}  // namespace mapfile
