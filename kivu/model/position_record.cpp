/*
 * Reads numbers out of the fixed columns of a station record at three levels of strictness:
 * plotted() takes whatever the columns hold, lettered() first wants both hemisphere letters, and
 * checked() also wants digits, points and ranges. PlottedPosition sits on top of plotted() and
 * keeps the last result for each list slot in the station tables, parsing again only when the
 * position columns have changed.
 */
#include "kivu/model/position_record.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "shared/text/basic.h"

namespace kivu {
namespace {

float Number(std::string_view text) {
  // An infinite or NaN result becomes 0, so it cannot spread into the degrees worked out from it.
  const double v = textutil::Val(text);
  return std::isfinite(v) ? static_cast<float>(v) : 0;
}

// Degrees from a DDMM.mm (or DDDMM.mm) text whose point stands at point_col;
// nothing when the digits are not there.
std::optional<float> Degrees(const Line80& r, int first, int point_col) {
  if (r.col(point_col) != '.') return std::nullopt;
  // With first 19 and point_col 23 this tests columns 19-22, 24 and 25, so a blank in place of a
  // digit fails.
  for (int c = first; c < point_col + 3; ++c) {
    if (c != point_col && !std::isdigit(static_cast<unsigned char>(r.col(c)))) return std::nullopt;
  }
  // 4230.00 splits into 42 and 30.00, giving 42.5.
  const double whole = textutil::Val(r.colsView(first, point_col - 3));
  const double minutes = textutil::Val(r.colsView(point_col - 2, point_col + 2));
  if (minutes >= 60) return std::nullopt;
  return static_cast<float>(whole + minutes / 60);
}

float CourseField(std::string_view field) { return field.find('%') != std::string_view::npos ? 0 : Number(field); }

}  // namespace

LatLon PositionRecord::plotted() const {
  LatLon p;
  p.lat = Number(rec_.colsView(19, 20)) + Number(rec_.colsView(21, 25)) / 60;
  p.lon_west = Number(rec_.colsView(28, 30)) + Number(rec_.colsView(31, 35)) / 60;
  if (rec_.col(26) == 'S') p.lat = -p.lat;
  if (rec_.col(36) == 'E') p.lon_west = -p.lon_west;
  return p;
}

std::optional<LatLon> PositionRecord::lettered() const {
  const char ns = rec_.col(26);
  const char ew = rec_.col(36);
  if ((ns != 'N' && ns != 'S') || (ew != 'E' && ew != 'W')) return std::nullopt;
  return plotted();
}

PositionText PositionRecord::text_numbers() const {
  return {Number(rec_.colsView(19, 25)), Number(rec_.colsView(28, 35))};
}

std::string_view PositionRecord::text_from_45() const { return textutil::RtrimView(rec_.colsView(45, 80)); }

LatLon PlottedPosition(StationTables& t, int slot, const Line80& record) {
  if (slot < 0 || slot >= static_cast<int>(t.PosPlotted.size())) return PositionRecord(record).plotted();
  PlottedAt& at = t.PosPlotted[static_cast<std::size_t>(slot)];
  const std::string_view text = record.colsView(19, 36);
  // The 18 columns include both hemisphere letters, so a change from N to S alone also forces a
  // fresh read.
  if (!at.known || text != std::string_view(at.text.data(), at.text.size())) {
    const LatLon p = PositionRecord(record).plotted();
    std::copy(text.begin(), text.end(), at.text.begin());
    at.lat = p.lat;
    at.lon_west = p.lon_west;
    at.known = true;
  }
  return LatLon{at.lat, at.lon_west};
}

std::optional<LatLon> PositionRecord::checked() const {
  const char ns = rec_.col(26);
  const char ew = rec_.col(36);
  if ((ns != 'N' && ns != 'S') || (ew != 'E' && ew != 'W')) return std::nullopt;
  const std::optional<float> lat = Degrees(rec_, 19, 23);
  // Longitude is tried only once latitude was read, so testing lon alone below also guards *lat.
  const std::optional<float> lon = lat ? Degrees(rec_, 28, 33) : std::nullopt;
  if (!lon || *lat > 90 || *lon > 180) return std::nullopt;
  return LatLon{ns == 'S' ? -*lat : *lat, ew == 'E' ? -*lon : *lon};
}

std::optional<CourseSpeed> PositionRecord::course_speed() const {
  const char sep = rec_.col(41);
  if (sep != '/' && sep != '@' && sep != '1') return std::nullopt;
  // "0901045" gives course 90 and speed 1045.
  return CourseSpeed{CourseField(rec_.colsView(38, 40)), CourseField(rec_.colsView(42, 44)) + (sep == '1' ? 1000 : 0)};
}

}  // namespace kivu
