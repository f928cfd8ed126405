// DrwUnit: one P-list entry drawn on the map -- its window test, colour
// rules, symbol, course vector and label.  The marks a report carries are in
// draw_unit_marks.cpp.
#include <cmath>
#include <string>

#include "kivu/ui/draw_unit_steps.h"
#include "kivu/ui/plotting.h"
#include "kivu/ui/symbols.h"
#include "kivu/station/geometry.h"
#include "kivu/model/weather_record.h"
#include "kivu/model/position_record.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

using plotting::GeoPoint;
using plotting::Unit;

constexpr float kFarLimit_px = 8000;   // symbols beyond this are not drawn
constexpr int kGrey = 8;

int KindColour(char kind) {
  switch (kind) {
    case '@': case '!': return 15;
    case '*': return 13;
    case '[': case '/': case '>': return 7;
    case '_': case '-': return kGrey;
    case '+': return 14;
    default: return 12;
  }
}

// A reduced-precision position disappears when zoomed in beyond it.
bool HiddenByPrecision(const Line80& rec, float range) {
  // Column 35 blank hides the entry below range 8: it is drawn at 8 and gone at 4. With columns 31
  // and 32 both blank the limit rises to 512.
  if (rec.col(35) == ' ' && range < 8) return true;
  return rec.col(31) == ' ' && rec.col(32) == ' ' && range < 512;
}

// The half-window is range/50 degrees of latitude and range/40 of longitude, widened by 1/CosLat
// because meridians close up away from the equator. At range 100 and CosLat 0.5 that is 2 degrees
// by 5.
bool InsideWindow(const Station& st, GeoPoint p) {
  const float range = st.view.range;
  return std::fabs(p.lon - st.view.lon) < range / (40 * plotting::SafeCosLat(st)) &&
         std::fabs(p.lat - st.view.lat) < range / 50;
}

// Kinds '*' and '+' keep their colour at any age, and the two special modes switch greying off
// altogether.
bool GreyOutApplies(const Station& st, const JustFilter& filter, char kind) {
  const bool on = st.periodic.GreyOut || filter.kind == JustClass::kLatest;
  return on && !st.settings.SpaceMode && !st.settings.MeteorScatter && kind != '*' && kind != '+';
}

// The rules run from weakest to strongest, each overwriting the colour before it, so their order
// matters. Greying comes last and overrides even the weather alarm and mobile colours. For weather
// entries this also replaces the label with the weather text when WxLabel is on.
int StationColour(Station& st, Unit& u, const JustFilter& filter, int mode) {
  const std::string text = u.rec.text();
  int c = mode == kDrawOldPlace ? 1 : KindColour(u.kind);
  if (mode == kDrawReceived && st.settings.DxClusterMode) c = 12;
  if (u.f == '_') {
    c = u.table == '\\' ? 10 : 9;
    c = WeatherAlarmTest(st, text, c);
    if (st.settings.WxLabel != 0) u.label = WeatherLabel(st, text);
  }
  if (u.f == '#' && u.table != '/') c = 10;
  if (textutil::Instr(text, "WIDE-R") > 0 || textutil::Instr(38, text, "W-R") > 0) c = 10;
  const std::string mobile = u.rec.cols(51, 54);
  if (mobile == "/M7/") c = 12;
  if (mobile == "/M6/") c = 4;
  if (mobile == "/M5/") c = 14;
  if (mobile == "/M4/") c = 6;
  if (GreyOutApplies(st, filter, u.kind) && StampAgeHours(st, u.rec.cols(11, 18)) > 2) c = kGrey;
  return c;
}

// A filter match is enough by itself. An entry that fails the filter is still shown if its column
// 10 is filled, ShowAll is set or the last key was "*".
bool Shown(const Station& st, const Unit& u, const JustFilter& filter) {
  if (!filter.none() && SymbolPassesFilter(u.code, filter, u.colour)) return true;
  return u.rec.col(10) != ' ' || st.plot.ShowAll || st.keys.LastKey == "*";
}

// The course and speed the record carries, when it carries them.
void ReadCourseSpeed(Unit& u) {
  const std::optional<CourseSpeed> motion = PositionRecord(u.rec).course_speed();
  u.has_extension = motion.has_value();
  if (!u.has_extension) return;
  u.course = motion->course_deg;
  u.speed = motion->speed;
}

// Works from the end points the previous drawing left in PlotState, so it has to run before
// DrawShownUnit stores the new ones.
void EraseLastVector(Station& st) {
  const PlotState& p = st.plot;
  st.platform.screen->line(p.LastX_px, p.LastY_px, p.VectorEndX_px, p.VectorEndY_px, 0);
}

void CourseVector(Station& st, const Unit& u, int slot) {
  float course = u.course;
  // Slot 0 is the own station, whose course comes from the live value instead of its record,
  // except when it is shown as weather.
  if (slot == 0 && u.f != '_') course = st.plot.OwnCourse_deg;
  int end_x = static_cast<int>(u.x);
  int end_y = static_cast<int>(u.y);
  // A course of exactly 0 counts as no course and gives no vector.
  if (st.maps.filters.ShowHeadings && course != 0 && u.speed >= 0 && u.colour != kGrey) {
    // The square root keeps fast movers on the screen: speed 34 gives 6 * 9 = 54 pixels, while
    // speed 0 still gives about 13. Calm weather gets no length.
    const float length_px = u.f == '_' && u.speed == 0 ? 0 : std::sqrt(u.speed + 2) * 9;
    // Turns a compass course into a mathematical angle: 90 (east) becomes 0, which points right.
    // Screen y grows downwards, so the sine is subtracted below.
    const float a = (90 - course) / 57.3f;
    end_x = static_cast<int>(u.x + std::cos(a) * length_px / plotting::SafeCosLat(st));
    end_y = static_cast<int>(u.y - std::sin(a) * length_px * st.screen.YScale);
    if (u.f != 'l' && u.f != ' ')
      st.platform.screen->line(static_cast<int>(u.x), static_cast<int>(u.y), end_x, end_y,
                               u.colour == 1 ? kGrey : 15);
  }
  // Stored even when no line was drawn. The end is then the symbol's own point, so a later erase
  // does not wipe a stale line.
  st.plot.VectorEndX_px = end_x;
  st.plot.VectorEndY_px = end_y;
}

void Label(Station& st, const Unit& u) {
  if (!(st.ShowCalls || st.settings.WxLabel != 0) || u.colour == kGrey) return;
  std::string label = u.label;
  float x = u.x;
  // This symbol shows the text between braces instead of the call, and only at range 32 or closer.
  // With "{" in column 50 and "}" in 53 the label is columns 51 to 52; without a closing brace the
  // ordinary label stays.
  if (u.code == "\\m") {
    if (st.view.range > 32) return;
    const int open = textutil::Instr(38, u.rec.text(), "{");
    const int close = open > 0 ? textutil::Instr(open + 1, u.rec.text(), "}") : 0;
    if (close > 0) {
      label = u.rec.cols(open + 1, close - 1);
      x -= 16;
    }
  }
  docalls(st, x, u.y, u.code, StampAgeHours(st, u.rec.cols(11, 18)), u.rec.col(10), label, u.colour);
}

// Course and speed are tested against a pixel limit because AreaCorner puts the second corner's
// screen y and x in them.
bool SymbolFits(const Unit& u) {
  return std::fabs(u.course) < kFarLimit_px && std::fabs(u.speed) < kFarLimit_px && std::fabs(u.x) < kFarLimit_px &&
         std::fabs(u.y) < kFarLimit_px;
}

// Everything drawn for an entry that is shown: its projected place (kept as
// the last plotted point), dead reckoning or the area corner, the perspective
// stalk, storm circles, the symbol, the course vector, a bearing line, the
// label and, with plotting on, the PHG circle.
void DrawShownUnit(Station& st, Unit& u, int erase, int slot, int signal_level) {
  // The old vector must go before LastX_px and LastY_px are overwritten below, since they are its
  // starting point.
  if (erase != 0) {
    u.colour = 11;
    EraseLastVector(st);
  }
  plotting::Project(st, u.at, &u.x, &u.y);
  st.plot.LastX_px = static_cast<int>(u.x);
  st.plot.LastY_px = static_cast<int>(u.y);
  ReadCourseSpeed(u);
  // An area's course and speed fields hold packed size codes, not motion, so it must not be
  // dead-reckoned. Both steps work in plain projection and therefore come before the perspective
  // step.
  if (u.f != 'l') plotting::DeadReckon(st, u, StampAgeHours(st, u.rec.cols(11, 18)));
  if (u.f == 'l') plotting::AreaCorner(st, u);
  if (!plotting::PerspectiveStalk(st, u)) return;
  if (u.f == '@' && u.colour != kGrey) plotting::StormCircles(st, u);
  if (st.plot.PlotMode != kPlotDfHeard && SymbolFits(u)) {
    DrawSymbol(st, st.DotsOnly ? "//" : u.code, u.course, u.speed, static_cast<int>(u.x), static_cast<int>(u.y),
               u.f == 'l' ? u.draw_colour : u.colour, u.width);
  }
  CourseVector(st, u, slot);
  if (u.f == '\\') plotting::BearingLine(st, u);
  Label(st, u);
  if (st.plot.PlotMode != kPlotOff) plotting::PhgCircle(st, u, signal_level);
}

}  // namespace

// False means that the slot does not exist or lies outside the window. True does not promise a
// drawn symbol: an entry that is hidden, filtered out or at position 0/0 returns true as well.
bool DrwUnit(Station& st, int erase, int slot, const JustFilter& filter, int signal_level, int mode) {
  if (slot < 0 || slot >= static_cast<int>(st.tables.PosList.size())) return false;
  Unit u;
  u.rec = st.tables.PosList[static_cast<std::size_t>(slot)];
  const bool hidden = HiddenByPrecision(u.rec, st.view.range);
  const PositionRecord record(u.rec);
  u.kind = record.kind();
  u.table = record.symbol_table();
  u.code = record.symbol_code();
  const LatLon at = PlottedPosition(st.tables, slot, u.rec);
  u.at = {at.lat, at.lon_west};
  // Areas skip the window test because their first corner may lie off the map while the rest
  // reaches into it.
  if (u.code != "\\l" && !InsideWindow(st, u.at)) return false;
  u.f = record.symbol() == 'W' ? '_' : record.symbol();
  st.errors.TraceText = "DrwUnit. Sym=" + u.code;
  u.label = u.rec.cols(1, 9);
  // Runs before the checks that may end the drawing, so the weather alarm test also sees entries
  // that are not shown, and Shown has a colour to test.
  u.colour = StationColour(st, u, filter, mode);
  if ((u.at.lat == 0 && u.at.lon == 0) || hidden) return true;
  if (!Shown(st, u, filter)) return true;
  DrawShownUnit(st, u, erase, slot, signal_level);
  return true;
}

}  // namespace kivu
