#pragma once
// The map-list file: four header lines (default latitude, longitude and
// range, and a line whose comment may carry the SSID symbols), any lines up
// to "* BEGIN *", then one entry per line:
//
//   DENVER,39.7,105.0,128,Denver and the Front Range
//   name  ,lat ,lon  ,range,comment       (longitude positive west)
//
// Pure text work; both programs read lists with ParseMapList.
#include <string>
#include <string_view>
#include <vector>

namespace maplist {

inline constexpr std::string_view kBeginLine = "* BEGIN *";
inline constexpr std::string_view kSymbolsMark = "!KIVU1<";
inline constexpr int kMaxNameLength = 12;

struct MapListLine {
  std::string MapName;  // the text before the first comma, cut to 12
  float Lat = 0;
  float Lon = 0;        // positive west
  float Range = 0;
  std::string Comment;  // the rest of the line
  // Not a name starting with "*" or with a character not above the blank.
  bool active = false;
};

struct MapListFile {
  float DefaultLat = 0;
  float DefaultLon = 0;
  float DefaultRange = 0;
  std::vector<std::string> HeaderComments;  // lines 1-4, leading and trailing blanks off
  bool DefaultPlacement = false;  // the comment of line 1 holds "DEFAULT" beyond its 14th character
  std::string SsidSymbols;        // 15 characters from line 4, or empty
  bool begin_found = false;
  std::vector<MapListLine> entries;  // every entry line after "* BEGIN *", inactive ones too
};

// Reads whatever the lines hold; numbers that are not numbers read as 0.
MapListFile ParseMapList(const std::vector<std::string>& lines);

// One entry line.
MapListLine ParseEntry(std::string_view line);

}  // namespace maplist
