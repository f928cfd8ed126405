#pragma once
// The drawing context of one symbol: its centre, colours and the glyph
// prefixes derived from them, with the drawing primitives the symbol glyphs
// use.  Offsets are from the symbol's centre; "own" is the station colour.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "kivu/ui/glyph_language.h"
#include "shared/platform/screen.h"

namespace kivu {

// A coordinate as a pixel, kept far beyond the screen but within an int, so
// that scale-dependent glyphs and odd corners only clip.
inline int ClampedPx(double v) {
  constexpr double kLimit_px = 100000;
  return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, -kLimit_px, kLimit_px))) : 0;
}

struct SymbolContext {
  SymbolContext(platform::Screen& s, const std::array<std::string, 37>& overlay_glyphs, int centre_x_px,
                int centre_y_px, int station_colour)
      : screen(s), pen(s, station_colour), glyphs(overlay_glyphs), x(centre_x_px), y(centre_y_px),
        own(station_colour & 15) {}

  platform::Screen& screen;
  GlyphPen pen;
  const std::array<std::string, 37>& glyphs;  // overlay characters, by overlay index
  int x = 0;                                  // centre, pixels
  int y = 0;
  int own = 15;                               // station colour
  char table = '/';
  char symbol = ' ';
  bool alternate = false;
  float range_mi = 64;
  float y_scale = 1;
  std::string red = "c12";                    // the detail colour prefixes
  std::string white = "c15";
  std::string yellow = "c14";
  std::string station = "c15";
  std::string rotate = "TA0";                 // turns a glyph along the course
  std::string body;                           // the side-view vehicle body

  void Glyph(std::string_view glyph) { pen.Run(glyph); }
  void Glyph(const std::string& prefix, std::string_view glyph) { pen.Run(prefix + std::string(glyph)); }
  // Overlay character k after prefix, in one string so that a prefix "b"
  // reaches its first move (nothing for a missing entry).
  void OverlayGlyph(int k, const std::string& prefix = "") {
    if (k >= 0 && k < static_cast<int>(glyphs.size())) pen.Run(prefix + glyphs[static_cast<std::size_t>(k)]);
  }
  void Fill(int dx, int dy) { screen.paint(x + dx, y + dy, own, own); }
  void Fill(int dx, int dy, int colour, int border) { screen.paint(x + dx, y + dy, colour, border); }
  void Circle(double dx, double dy, double r) { screen.circle(x + dx, y + dy, r, own); }
  void Arc(double dx, double dy, double r, double start, double end, int colour) {
    screen.circle(x + dx, y + dy, r, colour, start, end);
  }
  void Arc(double dx, double dy, double r, double start, double end) { Arc(dx, dy, r, start, end, own); }
  void Point(int dx, int dy, int colour) {
    screen.pset(x + dx, y + dy, colour);
    pen.set_colour(colour);
  }
  void Box(double x1, double y1, double x2, double y2, int colour, platform::LineMode mode);
};

// The steps of the symbol drawing, one file each.
void DrawAlternateOnly(SymbolContext& c);   // the glyphs only the alternate table has
void DrawGeneralGlyph(SymbolContext& c);    // the glyph of the symbol character
// The general glyphs that are more than glyph strings; false for the others.
bool DrawDrawnGlyph(SymbolContext& c);
void DrawAdditions(SymbolContext& c);       // what particular whole codes add
// An area object: corners (x, y) and (second_x, second_y), 10 x colour + type.
void DrawArea(platform::Screen& screen, int x_px, int y_px, float second_x, float second_y, int colour_type,
              float width_px);

}  // namespace kivu
