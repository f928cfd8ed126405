/*
 * Draws a symbol from its two-character code, table then symbol, around a pixel position.
 * DrawSymbol sends area objects straight to DrawArea; for the others it fills a SymbolContext with
 * colours, scale and glyph prefixes and picks one path: overlaid outline, alternate-only glyph, or
 * general glyph with its additions. The prefixes must be set before a glyph is drawn, since the
 * drawing steps read them from the context. OverlayIndex links a table character to its overlay
 * glyph, and SymbolPassesFilter sorts codes into classes without drawing.
 */
#include "kivu/ui/symbols.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "kivu/model/station.h"
#include "kivu/ui/symbol_context.h"

namespace kivu {

namespace {

// The order matters: DrawSymbol turns the first nine, 0 to 8, into a circle and those from 9
// onward into a box.
constexpr std::string_view kPrimaryOverlaid = "0123456789BDEFIJ";
constexpr std::string_view kOutlined = "&0A>s^#vun";
constexpr std::string_view kAlternateOnly = "\"<gDBbEFGHIJ:[tfwlmd";
constexpr int kGreyColour = 8;
constexpr int kGlyphOfG = 17;

bool In(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

// The glyph prefixes every symbol drawing starts from: detail colours, the
// rotation for the course, and the vehicle body.
void SetPrefixes(SymbolContext& c, float course_deg) {
  const bool grey = c.own == kGreyColour;
  c.red = grey ? "c8" : "c12";
  c.white = grey ? "c8" : (c.own == 14 ? "c14" : "c15");
  c.yellow = grey ? "c8" : "c14";
  c.station = "c" + std::to_string(c.own);
  long angle = std::isfinite(course_deg) ? std::lround(std::floor(-std::clamp(course_deg, -1e6f, 1e6f))) : 0;
  // Course 90 gives -90 and 45.5 gives -46; a negative course or one beyond 360 is drawn unturned.
  if (angle > 0 || angle < -360) angle = 0;
  c.rotate = "TA" + std::to_string(angle);
  c.body = "l7dr14dl14r14u2l7g4l2h2r9f2r2e2";
}

void DrawOutline(SymbolContext& c) {
  const std::string& t = c.rotate;
  switch (c.symbol) {
    case '&': c.Glyph("bl6E7F7G7H7br8"); break;
    // The aspect follows the vertical scale: 0.75 at scale 1, about 1.31 at 0.5714286.
    case '0': c.screen.circle(c.x, c.y, 5, c.own, 0, 2 * 3.14159265358979, 0.75 / c.y_scale); break;
    case 'A': c.Glyph("d3l4u7r9d7l4"); break;
    case '>': c.Glyph(t, "bd6l4u2lu2ru4lu2ruer6fdrd2ld4rd2ld2l4"); break;
    case 's': c.Glyph(t, "bd7l3uhu2hu3eu2eue3f3dfd2fd3gd2gdl2"); break;
    case '^': c.Glyph(t, "bd7l5e2uh2l4e6u2e3f3d2f6l4g2df2l6"); break;
    case '#': c.Glyph("d2rg4lu4h4r4e4rf4r4g4d4lh5"); break;
    case 'v': c.Glyph("d3l2g2lh2l1u7r12f4d3l1g2lh2l4"); break;
    case 'u': c.Glyph("d3rg2lh2lg2lh2lu7r16d5r2u4r2f3d3l1g2lh2l5"); break;
    case 'n': c.Glyph(t, "bd3l9e9f9l9"); break;
    default: break;
  }
}

// An overlaid symbol: the outline in the station colour, filled, and the
// overlay character in black from the centre.
void DrawOverlaid(SymbolContext& c, int overlay) {
  DrawOutline(c);
  // Undoes the turn some outlines leave behind, so the overlay character stays upright.
  c.Glyph("TA0");
  // The fill stops at the station colour, so the outline has to be closed and drawn first; the
  // black character follows, on top of the fill.
  c.Fill(0, -1);
  c.screen.set_pen(c.x + 1, c.y);
  c.OverlayGlyph(overlay, "c0b");
}

bool HasBluePlate(char table, char symbol) {
  return (table == '/' && In("AHh?wt$", symbol)) || (table == '\\' && In("9PRr?X", symbol));
}

bool Printable(char ch) { return static_cast<unsigned char>(ch) >= 32 && static_cast<unsigned char>(ch) < 127; }

}  // namespace

// The corners are screen positions, not offsets from the centre as in Fill, Circle and Point.
void SymbolContext::Box(double x1, double y1, double x2, double y2, int colour, platform::LineMode mode) {
  screen.line(ClampedPx(x1), ClampedPx(y1), ClampedPx(x2), ClampedPx(y2), colour, mode);
}

int OverlayIndex(char c) {
  if (c == '\\') return 0;
  if (c >= '1' && c <= '9') return c - '0';
  if (c == '0') return 10;
  // 'A' is 65 and gives 11, 'Z' gives 36, the last of the 37 overlay glyphs.
  if (c >= 'A' && c <= 'Z') return c - 54;
  return -1;
}

void DrawSymbol(Station& st, const std::string& code, float course, float second, int x_px, int y_px,
                int colour, float width) {
  platform::Screen& screen = *st.platform.screen;
  const std::string two = (code + "  ").substr(0, 2);
  // Has to return before the clamp below: an area's colour also carries its type, and 145 would be
  // cut to 15.
  if (two == "\\l") {
    DrawArea(screen, x_px, y_px, second, course, colour, width);
    return;
  }
  SymbolContext c(screen, st.tables.SymbolDraw, x_px, y_px, std::clamp(colour, 0, 15));
  c.range_mi = st.view.range;
  c.y_scale = st.screen.YScale > 0 ? st.screen.YScale : 1;
  SetPrefixes(c, course);
  c.table = two[0];
  c.symbol = two[1];
  c.alternate = c.table == '\\';
  const std::size_t digit = kPrimaryOverlaid.find(c.symbol);
  if (c.table == '/' && digit != std::string_view::npos) {
    // The symbol becomes the overlay and a plain shape takes its place: "/5" is drawn as a circle
    // with 5, "/B" as a box with B.
    c.table = c.symbol;
    c.symbol = digit >= 9 ? 'A' : '0';
  }
  const int overlay = two == "/&" ? kGlyphOfG : OverlayIndex(c.table);
  // Drawn before the test below, so an unprintable symbol still leaves a dot.
  c.Point(0, 0, c.own);
  if (!Printable(c.symbol)) return;
  if (overlay != -1 && In(kOutlined, c.symbol)) {
    DrawOverlaid(c, overlay);
    return;
  }
  if (c.alternate && In(kAlternateOnly, c.symbol)) {
    DrawAlternateOnly(c);
    return;
  }
  // The plate goes down before the glyph, which it would otherwise cover; its last move brings the
  // pen back to the centre.
  if (HasBluePlate(c.table, c.symbol)) {
    c.Glyph("c1bd5l7u10r14d10l7bu5");
    c.Fill(0, 0, 1, 1);
  }
  DrawGeneralGlyph(c);
  DrawAdditions(c);
}

bool SymbolPassesFilter(const std::string& code, const JustFilter& filter, int colour) {
  const char t = code.size() > 0 ? code[0] : ' ';
  const char s = code.size() > 1 ? code[1] : ' ';
  // Any table other than '/' counts as alternate here, overlay characters included.
  const bool digipeater = t == '/' ? (s == '#' || s == '&') : In("#&_W", s);
  const bool mobile = t == '/' ? In("'<=>/COPRSUXY[^abefgjkpsuv", s) : In("0>AS^nsuv", s);
  const bool weather = In("$(*:<@BDEFGHIJTW_begptw{\"", s);
  switch (filter.kind) {
    case JustClass::kDigis: return digipeater;
    case JustClass::kWeather: return weather;
    case JustClass::kMobiles: return mobile;
    case JustClass::kMobilesWx: return weather || mobile;
    case JustClass::kOneSymbol: return filter.symbol == code;
    case JustClass::kLatest: return colour != kGreyColour;
    case JustClass::kNone: return false;
  }
  return false;
}

}  // namespace kivu
