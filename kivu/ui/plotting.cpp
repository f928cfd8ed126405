// The plot request of a newly heard report, the age of a time stamp, the map
// redraw of all stations, following a tracked station and the hook keys.
#include "kivu/ui/plotting.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "kivu/station/display_routines.h"
#include "kivu/station/logs.h"
#include "kivu/ui/list_pages.h"
#include "kivu/model/station.h"
#include "kivu/ui/draw_unit_steps.h"
#include "kivu/ui/df_plots.h"
#include "kivu/ui/hook_display.h"
#include "kivu/ui/cursor.h"
#include "kivu/station/geometry.h"
#include "kivu/ui/map_list.h"
#include "kivu/model/position_record.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr const char* kAutoTrackNote = "   AUTO-TRACK MODE IS ON";
constexpr const char* kOffScreenNote =
    " NOTE:  STATION IS OFF SCREEN.   HIT HOME KEY TO RE-CENTER and RE-DRAW MAP     ";

int LastSlot(const Station& st) { return std::clamp(st.tables.PosCount, 0, kPListSize); }

float Sign(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

float TextNumber(std::string_view text) {
  const double v = textutil::Val(text);
  return std::isfinite(v) ? static_cast<float>(v) : 0;
}

// Whether a new record for a plotted station counts as a move: the number of
// its latitude or longitude text (DDMM.mm) changed by more than the position
// filter allows (in minutes, within one degree), or its comment
// changed (a weather report's only with weather logging on); with the fine
// filter every weather or direction-finding report counts.
bool CountsAsMove(const Station& st, const Line80& stored, const Line80& fresh) {
  const bool fine = st.plot.FinePositionFilter;
  const float limit = fine ? 0.005f : 0.04f;
  const PositionRecord now(fresh);
  const PositionRecord was(stored);
  const char symbol = now.symbol();
  if (fine && (symbol == '_' || symbol == 'W' || symbol == '\\')) return true;
  const PositionText to = now.text_numbers();
  const PositionText from = was.text_numbers();
  if (std::fabs(to.lat_ddmm - from.lat_ddmm) > limit || std::fabs(to.lon_dddmm - from.lon_dddmm) > limit) return true;
  if (symbol == '_' && !st.settings.WxLog) return false;
  return now.text_from_45() != was.text_from_45();
}

// The view moved so that p re-enters at the opposite edge; true when it moved.
bool FollowPoint(Station& st, plotting::GeoPoint p) {
  const float range = st.view.range;
  const float w = range / (plotting::SafeCosLat(st) * 75);
  const float h = range * 0.7f / 75;
  bool moved = false;
  if (std::fabs(st.view.lon - p.lon) > w) {
    st.view.lon = p.lon - w * Sign(st.view.lon - p.lon);
    moved = true;
  }
  if (std::fabs(st.view.lat - p.lat) > h) {
    st.view.lat = p.lat - h * Sign(st.view.lat - p.lat);
    moved = true;
  }
  if (moved) ComputeProjection(st);
  return moved;
}

void ProximityAlarm(Station& st, int slot, Line80& fresh) {
  const LatLon at = PlottedPosition(st.tables, slot, fresh);  // fresh is about to stand in slot
  const plotting::GeoPoint p{at.lat, at.lon_west};
  if (slot == 0) {
    if (st.settings.PseudoDgps) return;
    st.settings.SavedLat = p.lat;
    st.settings.SavedLon = p.lon;
    return;
  }
  const float radar = st.periodic.RadarRange;
  if (!(radar > 0)) return;
  if (std::fabs(p.lat - st.settings.SavedLat) < radar && std::fabs(p.lon - st.settings.SavedLon) < radar) {
    st.periodic.AlarmStation = slot;
    fresh.setCol(10, 'A');
  }
}

// The new line over the stored record: a line cut after the symbol leaves
// the stored values from column 38 on; the stored mark stays unless the line
// brings one.
Line80 MergedRecord(const Line80& stored, const std::string& line) {
  Line80 fresh = stored;
  if (line.size() > 37) fresh.assign(line);
  else fresh.setCols(1, line);
  if (fresh.col(10) == ' ') fresh.setCol(10, stored.col(10));
  return fresh;
}

bool MapOnView(const Station& st) { return st.screen.CurrentPage == Page::kMap && !st.screen.Dozing; }

}  // namespace

float StampAgeHours(const Station& st, const std::string& kind_and_stamp) {
  const std::string_view now_text = st.stamps.ZuluStamp;
  const float today = TextNumber(textutil::MidView(now_text, 1, 2));
  const float now_h =
      today * 24 + TextNumber(textutil::MidView(now_text, 3, 2)) + TextNumber(textutil::MidView(now_text, 5, 2)) / 60;
  const std::string s = textutil::Left(kind_and_stamp + std::string(8, ' '), 8);
  float stamp_h = 0;
  if (s[7] == 'h') {
    stamp_h = today * 24 + TextNumber(textutil::Mid(s, 2, 2)) + TextNumber(textutil::Mid(s, 4, 2)) / 60;
  } else {
    stamp_h = TextNumber(textutil::Mid(s, 2, 2)) * 24 + TextNumber(textutil::Mid(s, 4, 2)) +
              TextNumber(textutil::Mid(s, 6, 2)) / 60;
    if (s[7] == '/') stamp_h -= st.settings.UtcOffset;
  }
  float age = now_h - stamp_h;
  if (age < -59) age += 744;
  return std::clamp(std::isfinite(age) ? age : 48.0f, 0.0f, 48.0f);
}

void RedrawStations(Station& st) {
  if (st.plot.DfPlot != ' ') DrawSignalReports(st);
  for (int slot = 0; slot <= LastSlot(st); ++slot) DrwUnit(st, 0, slot, st.DisplayFilter, 0, kDrawNormal);
  // Coverage or signal circles over the map: SPACE, which ends their mode,
  // draws the map again instead of showing this picture.
  if (st.plot.PlotMode != kPlotOff) st.screen.MapImageStale = true;
  if (!st.plot.ShowAll) ShowFilterBanner(st, st.DisplayFilter);
}

void PlotLine(Station& st, const std::string& line, int slot) {
  if (slot < 0 || slot > kPListSize || line.empty()) return;
  for (int c = 11; c <= std::min(36, static_cast<int>(line.size())); ++c) {
    const char ch = line[static_cast<std::size_t>(c - 1)];
    if (ch == '%' || ch == '&') return;
  }
  Line80& stored = st.tables.PosList[static_cast<std::size_t>(slot)];
  Line80 fresh = MergedRecord(stored, line);
  const bool moved = CountsAsMove(st, stored, fresh);
  const bool on_view = MapOnView(st);
  if (on_view) {
    DrwUnit(st, 0, slot, st.DisplayFilter, 0, kDrawOldPlace);
    if (stored.col(10) == 'T' && FollowPoint(st, plotting::RecordPosition(fresh))) {
      ChooseAndDrawMap(st);
      ShowTopNote(st, kAutoTrackNote, 14);
    }
  }
  ProximityAlarm(st, slot, fresh);
  stored = fresh;
  if (on_view) DrwUnit(st, 0, slot, st.DisplayFilter, 0, kDrawReceived);
  if (!moved) return;
  AddTrackHistory(st, slot);
  if (st.screen.CurrentPage == Page::kPositions) RefreshListLine(st, slot, " Pos");
}

bool CentreOnStation(Station& st, int slot) {
  if (slot < 0 || slot >= static_cast<int>(st.tables.PosList.size())) return false;
  const plotting::GeoPoint p = plotting::RecordPosition(st.tables.PosList[static_cast<std::size_t>(slot)]);
  if (p.lat == 0 && p.lon == 0) return false;
  if (!FollowPoint(st, p)) return false;
  ChooseAndDrawMap(st);
  return true;
}

void StepToVisibleStation(Station& st, int direction) {
  const int step = direction < 0 ? -1 : 1;
  const int count = LastSlot(st) + 1;
  int index = (st.Hooked < 0 ? 0 : st.Hooked + step);
  bool plotted = false;
  for (int tries = 0; tries < count; ++tries) {
    index = ((index % count) + count) % count;
    plotted = DrwUnit(st, 0, index, JustFilter{}, 0, kDrawNormal);
    if (plotted) break;
    index += step;
  }
  index = ((index % count) + count) % count;
  st.Hooked = index;
  st.CurPos = index;
  ShowHookDisplay(st);
  if (!plotted) ShowBottom(st, kOffScreenNote, 14);
}

void StepToNextWeatherStation(Station& st) {
  const int count = LastSlot(st) + 1;
  for (int k = 1; k <= count; ++k) {
    const int slot = (std::max(st.Hooked, 0) + k) % count;
    const char symbol = PositionRecord(st.tables.PosList[static_cast<std::size_t>(slot)]).symbol();
    if (symbol != '_' && symbol != 'W') continue;
    st.Hooked = slot;
    st.CurPos = slot;
    PutCursorOn(st, slot);
    if (st.screen.CurrentPage == Page::kMap) CentreOnStation(st, slot);
    ShowHookDisplay(st);
    return;
  }
}

}  // namespace kivu
