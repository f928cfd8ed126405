// Reading a map file.  Whatever the bytes hold, the reader keeps what it can
// and tells what was wrong: a file cut short keeps the records read so far,
// a bad line is skipped with a note of its line number.  The record list it
// gives always ends in a terminator, and every X = 0 record has its name.
#include <cfloat>
#include <optional>

#include "shared/mapfile/map_file.h"
#include "shared/mapfile/map_text.h"
#include "shared/mapfile/point_code.h"
#include "shared/text/basic.h"
#include "shared/text/number_text.h"

namespace mapfile {
namespace {

// A colour that cannot be read is drawn white so the feature stays visible.
constexpr std::int16_t kUnreadableColour = 15;

// Clamps before the cast, since converting a double beyond the float range is undefined in C++:
// 1E300 becomes FLT_MAX and -1E300 becomes -FLT_MAX.
float ToFloat(double value) {
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

// A value rounded to a 16-bit record field; nothing when it does not fit.
std::optional<std::int16_t> ToGrid(double value) {
  // A negated range test, so that a NaN, for which the comparison is false, is refused too.
  // Rounding halves to even takes -32768.5 to -32768, which fits 16 bits, but 32767.5 to 32768,
  // which does not.
  if (!(value >= -32768.5 && value < 32767.5)) return std::nullopt;
  return static_cast<std::int16_t>(textutil::Cint(value));
}

// Reads the file in one pass over a shared cursor: each section method takes lines from where the
// one before stopped, so the order of calls in Run is the order of the format. The bool results
// say only whether the next section can be reached.
class MapReader {
 public:
  MapReader(std::string_view bytes, const ReadOptions& options)
      : lines_(SplitLines(bytes)), options_(options) {
    map().Records.clear();
    map().FeatureNames.clear();
  }

  ReadResult Run() {
    if (ReadHeader() && ReadFormatLine()) {
      result_.end_marker_found = ReadPointSection();
      if (result_.end_marker_found) ReadLabels();
    }
    // Also reached after a cut in the header or before the format line. The terminator and its
    // name are added together, so the record list is closed in these cases as well.
    if (!result_.end_marker_found) {
      Report(LineNumber() + 1, "the file ends inside the point section; its labels are not read");
      map().Records.push_back(MapRecord{});
      map().FeatureNames.emplace_back(kNewMapTerminatorName);
    }
    return std::move(result_);
  }

 private:
  MapFile& map() { return result_.map; }
  bool More() const { return next_ < lines_.size(); }
  // No bounds check here: callers ask More() first. The cursor has then moved on, so next_ equals
  // the 1-based number of the line taken.
  std::string_view Next() { return lines_[next_++]; }
  int LineNumber() const { return static_cast<int>(next_); }  // of the line last taken
  void Report(int line, std::string what) { result_.problems.push_back({line, std::move(what)}); }

  // A header value; text that is not a number is reported and read as far as it goes.
  float HeaderValue(std::string_view text) {
    if (!IsNumberText(text)) Report(LineNumber(), "a header value is not a number");
    return ToFloat(textutil::Val(text));
  }

  // A colour that is no number or too large is reported and drawn white.
  std::int16_t Colour(std::string_view text) {
    const std::optional<std::int16_t> colour = IsNumberText(text) ? ToGrid(textutil::Val(text)) : std::nullopt;
    if (!colour) Report(LineNumber(), "a colour that is not a 16-bit number is taken as 15");
    return colour.value_or(kUnreadableColour);
  }

  bool ReadHeader() {
    for (int i = 0; i < kHeaderLines; ++i) {
      if (!More()) {
        Report(LineNumber() + 1, "the file ends inside the header");
        return false;
      }
      const CommaSplit line = SplitAtComma(Next());
      map().Header.*kHeaderOrder[static_cast<std::size_t>(i)] = HeaderValue(line.head);
      map().Header.Comments[static_cast<std::size_t>(i)] = std::string(line.rest);
    }
    return true;
  }

  bool ReadFormatLine() {
    if (!More()) {
      Report(LineNumber() + 1, "the file ends before its format line");
      return false;
    }
    map().FormatLine = std::string(Next());
    result_.encoding = EncodingOf(map().FormatLine);
    return true;
  }

  bool ReadPointSection() {
    switch (result_.encoding) {
      case Encoding::Normal:
        return ReadNormal();
      case Encoding::Compressed:
        return ReadCompressed();
      case Encoding::LineFormat:
        return ReadLineFormat();
    }
    return false;
  }

  // The line after a feature start: colour up to the comma, name after it.
  void ReadColourLine() {
    MapRecord& start = map().Records.back();
    if (!More()) {
      // The name is added even without a line, which keeps names and X = 0 records in step; Y
      // stays as the caller set it.
      map().FeatureNames.emplace_back();
      return;
    }
    const CommaSplit line = SplitAtComma(Next());
    start.Y = Colour(line.head);
    map().FeatureNames.emplace_back(line.rest);
  }

  // The line after the end marker: the terminator's name.
  void ReadTerminatorLine() {
    map().Records.push_back(MapRecord{});
    if (!More()) {
      Report(LineNumber() + 1, "the terminator line is missing");
      map().FeatureNames.emplace_back();
      return;
    }
    map().FeatureNames.emplace_back(SplitAtComma(Next()).rest);
  }

  bool ReadNormal() {
    while (More()) {
      const CommaSplit line = SplitAtComma(Next());
      if (!line.had_comma || !IsNumberText(line.head) || !IsNumberText(line.rest)) {
        Report(LineNumber(), "a line that is not an X,Y pair of numbers is skipped");
        continue;
      }
      // X is judged after rounding, so "0.3,5" starts a feature just as "0,0" does. With X = 0
      // only Y = -1 ends the section; another Y is held until ReadColourLine puts the colour over
      // it.
      const std::optional<std::int16_t> x = ToGrid(textutil::Val(line.head));
      const std::optional<std::int16_t> y = ToGrid(textutil::Val(line.rest));
      if (!x || !y) {
        Report(LineNumber(), "a point beyond the grid is skipped");
      } else if (*x != 0) {
        map().Records.push_back(MapRecord{*x, *y});
      } else if (*y == -1) {
        ReadTerminatorLine();
        return true;
      } else {
        map().Records.push_back(MapRecord{0, *y});
        ReadColourLine();
      }
    }
    return false;
  }

  bool ReadCompressed() {
    while (More()) {
      const std::string_view line = Next();
      // The markers match byte for byte, and their leading blank makes them longer than a code.
      // "0,0" without it would be decoded as a point: bytes 48, 44, 48 give X = 16 * 21 + 2 = 338
      // and Y = 8 * 17 + 5 = 141.
      if (line == " 0,0") {
        map().Records.push_back(MapRecord{});
        ReadColourLine();
      } else if (line == " 0,-1") {
        ReadTerminatorLine();
        return true;
      } else {
        AddPointCode(line);
      }
    }
    return false;
  }

  void AddPointCode(std::string_view code) {
    if (code.size() != 3) {
      Report(LineNumber(), "a point line of " + std::to_string(code.size()) + " bytes, not 3, is skipped");
      return;
    }
    const std::optional<MapRecord> point = DecodePoint(code);
    if (!point) {
      Report(LineNumber(), "a point code with a byte outside 27..251 is skipped");
    } else if (point->X == 0) {
      // X = 0 marks a feature start or the terminator in the record list, so this point, if kept,
      // would be a start without a name.
      Report(LineNumber(), "a point code giving X = 0 is skipped");
    } else {
      map().Records.push_back(*point);
    }
  }

  // Each line is a whole feature: a colour, then its codes run together. Names are not read from
  // the line; features are numbered from 1 and the terminator takes the next number, 3 after two
  // features.
  bool ReadLineFormat() {
    int feature_number = 0;
    while (More()) {
      // Only the first comma splits the line: a comma is byte 44, inside 27..251, so it may also
      // occur within the codes.
      const CommaSplit line = SplitAtComma(Next());
      const std::int16_t colour = Colour(line.head);
      ++feature_number;
      map().Records.push_back(MapRecord{});
      map().FeatureNames.push_back(textutil::StrText(static_cast<float>(feature_number)));
      // Tested before Y and the codes are stored, so the text after the terminator's comma is not
      // taken for points. An unreadable colour arrives as 15 and cannot end the section.
      if (colour == -1) return true;
      map().Records.back().Y = colour;
      AddPointCodes(line.rest);
    }
    return false;
  }

  void AddPointCodes(std::string_view codes) {
    // A bad code costs only its own three bytes. Of 7 bytes, two codes are tried and 1 byte is
    // reported.
    while (codes.size() >= 3) {
      AddPointCode(codes.substr(0, 3));
      codes.remove_prefix(3);
    }
    if (!codes.empty()) {
      Report(LineNumber(), std::to_string(codes.size()) + " bytes after the last point code are skipped");
    }
  }

  void ReadLabels() {
    while (More()) {
      const std::string_view text = Next();
      if (text.empty()) continue;
      ReadLabel(text);
    }
  }

  void ReadLabel(std::string_view text) {
    const CommaSplit name = SplitAtComma(text);
    const CommaSplit lat = SplitAtComma(name.rest);
    const CommaSplit lon = SplitAtComma(lat.rest);
    const CommaSplit range = SplitAtComma(lon.rest);
    // A split without a comma leaves rest empty, so the third split has a comma only when the
    // first two had one; "A,1,2" stops here.
    if (!lon.had_comma) {
      Report(LineNumber(), "a label line needs name,latitude,longitude,range");
      return;
    }
    if (range.had_comma) Report(LineNumber(), "text after the label range is ignored");
    if (!IsNumberText(lat.head) || !IsNumberText(lon.head) || !IsNumberText(range.head)) {
      Report(LineNumber(), "a label position or range that is not a number is read as 0");
    }
    MapLabel label{std::string(name.head), ToFloat(textutil::Val(lat.head)),
                   ToFloat(textutil::Val(lon.head)), ToFloat(textutil::Val(range.head))};
    // Unless the option keeps them, one zero coordinate is enough to drop a label, and no problem
    // is noted.
    if (!options_.keep_zero_position_labels && (label.Lat == 0 || label.Lon == 0)) return;
    map().Labels.push_back(std::move(label));
  }

  // Views into the bytes given to ReadMap, which must outlive the reader.
  std::vector<std::string_view> lines_;
  std::size_t next_ = 0;
  ReadOptions options_;
  ReadResult result_;
};

}  // namespace

MapFile NewMap() {
  MapFile map;
  map.Header.Comments = {"", "", "Pixels per degree", "LAT of CENTER", "LON of CENTER",
                         "Map range from center", "Reserved"};
  map.FormatLine = std::string(kNewMapFormatLine);
  return map;
}

Encoding EncodingOf(std::string_view format_line) {
  if (format_line == "Compressed") return Encoding::Compressed;
  if (format_line == "LineFormat") return Encoding::LineFormat;
  return Encoding::Normal;
}

bool IsGeneratedMap(std::string_view format_line) {
  return format_line.substr(0, 14) == "Map generated ";
}

ReadResult ReadMap(std::string_view bytes, const ReadOptions& options) {
  return MapReader(bytes, options).Run();
}

}  // namespace mapfile
