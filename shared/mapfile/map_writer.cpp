// Writing a map file: header, format line, the point section in the chosen
// encoding (or the normal one when a record lies outside the compact range),
// then the labels.  Every line ends in CR LF.
#include <algorithm>
#include <cstddef>

#include "shared/mapfile/map_file.h"
#include "shared/mapfile/map_text.h"
#include "shared/mapfile/point_code.h"
#include "shared/text/number_text.h"

namespace mapfile {
namespace {

constexpr char kEnd[] = "\r\n";
constexpr int kFillerColour = 15;  // colour of a feature start put before a leading point

// Texts from the model go on one line each: line-breaking bytes become blanks.
std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& ch : line) {
    if (ch == '\r' || ch == '\n' || ch == kEndOfFileByte) ch = ' ';
  }
  return line;
}

std::string ColourLine(int colour, std::string_view name) {
  const std::string digits = std::to_string(colour);
  return (colour >= 0 ? " " : "") + digits + " ," + OneLine(name) + kEnd;
}

// The point section writer walks the records and hands names out in order.
class PointSection {
 public:
  PointSection(const MapFile& map, bool compact) : map_(map), compact_(compact) {}

  std::string Normal() {
    std::string out;
    const std::size_t last = map_.Records.size() - 1;
    for (std::size_t i = 0; i < last; ++i) {
      const MapRecord& r = map_.Records[i];
      if (r.X != 0) {
        out += std::to_string(r.X) + "," + std::to_string(r.Y) + kEnd;
      } else {
        out += "0,0\r\n" + ColourLine(r.Y, NextName());
      }
    }
    return out + EndRecord(map_.Records[last], " 0,-1") + Terminator();
  }

  std::string Compressed() {
    std::string out;
    const std::size_t last = map_.Records.size() - 1;
    if (map_.Records.front().X != 0) out += " 0,0\r\n" + ColourLine(kFillerColour, "");
    for (std::size_t i = 0; i < last; ++i) {
      const MapRecord& r = map_.Records[i];
      if (r.X != 0) {
        out += EncodePoint(r.X, r.Y) + kEnd;
      } else {
        out += " 0,0\r\n" + ColourLine(r.Y, NextName());
      }
    }
    return out + EndRecord(map_.Records[last], " 0,-1") + Terminator();
  }

  // Line 8 included: "LineFormat" is ended by the first feature's line end.
  std::string LineFormat() {
    std::string out = "LineFormat";
    const std::size_t last = map_.Records.size() - 1;
    if (map_.Records.front().X != 0) out += kEnd + std::to_string(kFillerColour) + ",";
    for (std::size_t i = 0; i < last; ++i) {
      const MapRecord& r = map_.Records[i];
      out += r.X != 0 ? EncodePoint(r.X, r.Y) : kEnd + std::to_string(r.Y) + ",";
    }
    if (map_.Records[last].X != 0) out += EncodePoint(map_.Records[last].X, map_.Records[last].Y);
    return out + "\r\n-1,Labels\r\n";
  }

 private:
  // The last record is the terminator; should it be a point, it is written
  // as one before the end marker so that nothing is lost.
  std::string EndRecord(const MapRecord& r, std::string_view marker) const {
    std::string out;
    if (r.X != 0) {
      out += compact_ ? EncodePoint(r.X, r.Y)
                      : std::to_string(r.X) + "," + std::to_string(r.Y);
      out += kEnd;
    }
    return out + std::string(marker) + kEnd;
  }

  std::string Terminator() { return "0," + OneLine(NextName()) + kEnd; }

  std::string NextName() {
    if (next_name_ >= map_.FeatureNames.size()) return std::string();
    return map_.FeatureNames[next_name_++];
  }

  const MapFile& map_;
  bool compact_ = false;
  std::size_t next_name_ = 0;
};

std::string HeaderLines(const MapHeader& header) {
  std::string out;
  for (int i = 0; i < kHeaderLines; ++i) {
    const float value = header.*kHeaderOrder[static_cast<std::size_t>(i)];
    out += textutil::PrintText(value) + "," + OneLine(header.Comments[static_cast<std::size_t>(i)]) +
           kEnd;
  }
  return out;
}

std::string NormalFormatLine(std::string_view format_line) {
  if (EncodingOf(format_line) != Encoding::Normal) return "ASCII";
  return OneLine(format_line);
}

// A label coordinate cut to the width the map's scale allows.  Zeros or a
// point left at the end of the cut go too ("38.980" is written "38.98"), so
// that the text is the one the value read back writes.  The cut takes only
// digits after the point, and a value in exponent form (below .001 or from
// 1E+07 on) is written whole: cutting the whole part or the exponent would
// change the value's size.
std::string Coordinate(float value, std::size_t width) {
  const std::string whole = textutil::NumberText(value);
  const std::size_t point = whole.find('.');
  if (point == std::string::npos || whole.find('E') != std::string::npos) return whole;
  std::string text = whole.substr(0, std::max(width, point));
  while (text.size() > 1 && text.back() == '0') text.pop_back();
  if (text.size() > 1 && text.back() == '.') text.pop_back();
  return text;
}

std::string LabelLine(const MapLabel& label, float dots_per_degree) {
  std::string name = OneLine(label.Name);
  for (char& ch : name) {
    if (ch == ',') ch = ';';  // a comma would end the name on reading
  }
  const std::size_t width = LabelCoordinateWidth(dots_per_degree);
  return name + "," + Coordinate(label.Lat, width) + "," + Coordinate(label.Lon, width) + "," +
         textutil::NumberText(label.Range) + kEnd;
}

}  // namespace

std::vector<int> OutOfRangeRecords(const MapFile& map) {
  std::vector<int> numbers;
  for (std::size_t i = 0; i < map.Records.size(); ++i) {
    if (!InCompactRange(map.Records[i].X, map.Records[i].Y)) numbers.push_back(static_cast<int>(i) + 1);
  }
  return numbers;
}

WriteResult WriteMap(const MapFile& map, Encoding encoding) {
  WriteResult result;
  result.out_of_range_records = OutOfRangeRecords(map);
  result.encoding = result.out_of_range_records.empty() ? encoding : Encoding::Normal;
  // A record list without its terminator gets one, so the file still ends its point section.
  const MapFile* source = &map;
  MapFile patched;
  if (map.Records.empty()) {
    patched = map;
    patched.Records.push_back(MapRecord{});
    source = &patched;
  }
  const MapFile& safe = *source;
  PointSection section(safe, result.encoding != Encoding::Normal);
  std::string& out = result.bytes;
  out = HeaderLines(safe.Header);
  switch (result.encoding) {
    case Encoding::Normal:
      out += NormalFormatLine(safe.FormatLine) + kEnd + section.Normal();
      break;
    case Encoding::Compressed:
      out += "Compressed\r\n" + section.Compressed();
      break;
    case Encoding::LineFormat:
      out += section.LineFormat();
      break;
  }
  for (const MapLabel& label : safe.Labels) out += LabelLine(label, safe.Header.DotsPerDegree);
  return result;
}

}  // namespace mapfile
