#pragma once
// Pieces of map file text that the reader and the writer share.
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "shared/mapfile/map_file.h"

namespace mapfile {

inline constexpr char kEndOfFileByte = 26;

// Header values in the order of lines 1-7.
inline constexpr std::array<float MapHeader::*, kHeaderLines> kHeaderOrder = {
    &MapHeader::OriginLat, &MapHeader::OriginLon, &MapHeader::DotsPerDegree, &MapHeader::CenterLat,
    &MapHeader::CenterLon, &MapHeader::MapRange,  &MapHeader::Reserved};

// Characters a label latitude or longitude is cut to: 5 up to 30 dots per
// degree, 6 up to 300, 7 up to 3000, 8 above.
std::size_t LabelCoordinateWidth(float dots_per_degree);

// The lines of a file: CR LF, a lone CR or a lone LF ends a line, the first
// end-of-file byte ends the text, and a last line without its end still counts.
std::vector<std::string_view> SplitLines(std::string_view bytes);

// True when text, blanks around it allowed, is one whole number: a sign,
// digits with at most one point, an optional exponent (E or D).
bool IsNumberText(std::string_view text);

// text up to its first comma, and the rest after it (empty without a comma).
struct CommaSplit {
  std::string_view head;
  std::string_view rest;
  bool had_comma = false;
};
CommaSplit SplitAtComma(std::string_view text);

}  // namespace mapfile
