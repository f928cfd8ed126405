// The general glyphs that take circles, boxes, fills or the view range.
#include <algorithm>
#include <cmath>

#include "kivu/ui/symbol_context.h"

namespace kivu {

namespace {

using platform::LineMode;

constexpr int kGlyphOfK = 21;
constexpr int kGlyphOfX = 34;

// The strings are DRAW commands: u, d, l and r move straight, e to h diagonally, b moves without
// drawing and c sets the colour. In the '\\' form the outline is filled before the white sign goes
// on top, or the fill would cover it.
void DrawDollar(SymbolContext& c) {
  if (c.table == '\\') {
    c.Glyph("c2bd5l7u10r14d10l7bu5");
    c.Fill(0, 0, 2, 2);
    c.Glyph(c.white, "d5u10br3bd2hl4g2f2r4f2g2l4h");
  } else {
    c.Glyph(c.white, "g2hg2fr4e5u2h2g2fg2");
  }
}

// Related symbols share one outline, and the later calls add the marks that tell them apart. The
// default case serves 'u' and 'f', so a symbol newly sent here by DrawDrawnGlyph needs its own
// case or it will look like them.
void DrawSideView(SymbolContext& c) {
  switch (c.symbol) {
    case '>': case 'P':
      c.Glyph(c.body, "m-12,-3e2r3d3u3r3f3");
      if (c.table == '\\' && c.symbol == 'P') c.Glyph(c.white, "bg4bl4u8r5fdg2l4");
      if (c.table == '/' && c.symbol == 'P') c.Glyph("c9l12dr12dl12");
      break;
    case 'v': case 'a':
      c.Glyph(c.body, "m-14,-2u3rd3u3r4d3u3r4d3u3r2f3");
      if (c.symbol == 'a') c.Glyph("c12bll11dr11");
      break;
    case 'j':
      c.Glyph(c.body, "m-14,-2u3r6f3");
      if (c.table == '\\') c.Glyph(c.yellow, "e9dg8e5f6e2g2f2e2hg2dh10m-10,+5");
      break;
    default:  // 'u', 'f'
      c.Glyph(c.body, "r2u4r2f2d2l4u4bl2l14");
      c.Circle(11, 3, 1);
      if (c.symbol == 'f') c.Glyph("c12bm-4,-6l3dr3dl3dr3l14dr14dl14");
      break;
  }
}

// A box whose size follows the view range.
void DrawRangeBox(SymbolContext& c) {
  // The floor keeps a range of 0 from dividing by zero.
  const double range = std::max(c.range_mi, 1e-3f);
  // Halving the range doubles the box, so it covers the same ground at any zoom. 'G' at range 128
  // gives v = 4, a box 8 pixels wide; 'q' at range 512 gives v = 16 and reaches 32 pixels left but
  // 16 right of the point.
  const double v = c.symbol == 'G' ? 512 / range : 8192 / range;
  const double f = c.symbol == 'G' ? 1 : 2;
  c.Box(c.x - f * v, c.y - 0.6 * v, c.x + v, c.y + 0.55 * v, c.own, LineMode::kBox);
}

void DrawTurned(SymbolContext& c) {
  if (c.symbol == '^') {
    c.Glyph(c.rotate, "bg2d5g2m+4,-2m+4,2h2u5f4u3h5u2h1g1d2g5d3e4");
  } else if (c.alternate) {
    c.Glyph("e5u2e2f3g6l4h5l2d2f4r12l18r8u4c15e2h3e4h3");
  } else {
    c.Glyph(c.rotate, "bgd5l2dr6ul2u5r6uh2l4u3hgd3l4g2dr6");
  }
  if (!c.alternate) {
    c.Fill(0, -1);
    // The turn angle stays in force between DRAW strings, so it goes back to 0 here; otherwise the
    // next glyph would be drawn rotated.
    c.Glyph("TA0");
  }
}

void DrawBalloon(SymbolContext& c) {
  c.Circle(0, -6, 6);
  c.Box(c.x - 2, c.y, c.x + 2, c.y + 2, c.own, LineMode::kFilledBox);
  c.Fill(0, -8);
  // Drawn last in colour 0, so that it shows as a dark ellipse on the filled balloon.
  c.screen.ellipse(c.x, c.y - 6, 5, 0, 2);
}

// Both symbols share the hull, and only the part above it differs. The fill point lies just below
// the centre, inside the hull.
void DrawBoat(SymbolContext& c) {
  c.Glyph("l6d2r13e2l8");
  c.Glyph(c.symbol == 'Y' ? "r2u11g8r8u6f8" : "l4u4r8f3h6");
  c.Fill(0, 1);
}

void DrawAircraft(SymbolContext& c) {
  // With another table nothing is drawn, yet DrawDrawnGlyph still reports the symbol as handled.
  if (c.table != '/') return;
  c.Glyph("l5f3g1e1h3g5e5u2h2f2r10e5f3g2h2g9e5f3g1e1h3l4");
  c.Glyph(c.symbol == 'p' ? "l5r9ul9u2r11e3" : "u6herfgd7u7f4");
}

void DrawIsland(SymbolContext& c) {
  // At range 8 or closer the island is left out, again without the caller being told.
  if (!(c.range_mi > 8)) return;
  c.screen.ellipse(c.x, c.y, 15, c.own, 0.3);
  c.Glyph("r4m+3,-4u10f5m-2,-4m+5,+3m-6,-2m+5,-2m-5,+2e3m-5,+3g7");
  c.Glyph("m+3,-6m-4,1m+5,-2h4m+6,+2d11g2lh6g7r7u7");
  c.Fill(-5, -2);
}

void DrawRescue(SymbolContext& c) {
  c.Glyph("c12l9u3r7u8r4d8r7d3l9");
  // The last argument is the border colour and must match the outline just drawn: 12 here, and 4
  // for the smaller shape below.
  c.Fill(0, -1, c.own, 12);
  c.Glyph("c4dl3u5r6d5l6");
  c.Fill(0, -2, 4, 4);
  c.Glyph(c.yellow, "g2l5h3u3e3uf3d4gh2u2e5u3e2f2d6f2d2g2lh2u3e6f2d2fd4g3u6");
}

// The alternate form is a fixed, filled outline; the other is drawn turned. Resetting the angle at
// the end serves both.
void DrawShip(SymbolContext& c) {
  if (c.alternate) {
    c.Glyph("lg2e2l3g4e4u6r8d6l4r4f4h4e3f3h3u5g3e3l8g3e3r2du5");
    c.Fill(0, -1);
  } else {
    c.Glyph(c.rotate, "bd10d2l3u2l4hu3e5d8u11e2bd3ubu2r2bd3ubu2f2d11u8f5d3gl4d2l3u4");
  }
  c.Glyph("TA0");
}

void DrawRings(SymbolContext& c) {
  // Gives four circles of radius 6, 9.6, 15.4 and 24.6; the next step, 39.3, is past the limit.
  for (double r = 6; r <= 36; r *= 1.6) c.Circle(0, 0, r);
}

// With table '/' both symbols share the vehicle, and 'R' adds a box with a gap in colour 0 that
// must follow it. With other tables the two symbols have nothing in common.
void DrawTruckOrRain(SymbolContext& c) {
  if (c.table == '/') {
    c.Glyph("l2g2lh2r12f2re2");
    c.Box(c.x - 9, c.y - 1, c.x + 9, c.y + 1, c.own, LineMode::kFilledBox);
    c.Glyph("l18u5r3d3u3r3d3u3r3d3u3r3d3u3r3f3");
    if (c.symbol == 'R') {
      c.Box(c.x - 3, c.y - 3, c.x + 3, c.y - 1, c.own, LineMode::kFilledBox);
      c.Box(c.x, c.y - 3, c.x + 1, c.y, 0, LineMode::kFilledBox);
    }
  } else if (c.symbol == 'R') {
    c.Glyph(c.white, "u3d6bl3u3ludr2udld3br6u3hefg");
  } else {
    c.Glyph(c.yellow, "bl11bu7h5br15u5d6br11bd3e5");
    c.screen.circle(c.x, c.y, 11, c.screen.foreground());
  }
}

// Three arcs of about 120 degrees, in radians from 0 to 2.1, 2.1 to 4.2 and 4.2 to 6.2, nearly
// close a full turn. Their shifted centres keep them from joining into one circle.
void DrawCompass(SymbolContext& c) {
  c.Arc(5, 3, 14, 0, 2.1);
  c.Arc(-4, 2, 14, 4.2, 6.2);
  c.Arc(2, -4, 14, 2.1, 4.2);
  c.Circle(0, 0, 3);
  c.Fill(0, -1);
}

// False means that the symbol has no drawing here, which DrawDrawnGlyph passes on to its caller.
bool DrawShapes(SymbolContext& c) {
  switch (c.symbol) {
    case '_': c.Circle(0, 0, 5); c.Fill(0, -1); return true;
    case 'W': c.Circle(0, 0, 3); c.Fill(0, -1); c.Circle(0, 0, 6); return true;
    case '/': c.Circle(0, 0, 3); c.Fill(0, -1); return true;
    case 'o':
      c.Circle(0, 0, 4);
      if (!c.alternate) c.Glyph("bd2bl6l3u2r2l2u2r3br15l3d4r3bf2dl22u9r22d9");
      return true;
    case '#':
      c.Point(0, 0, 10);
      c.Glyph("dg3lu3h3r3e3rf3r3g3d3lh4");
      c.Fill(0, -1, c.own, 10);
      return true;
    case 'b': case '<':
      c.Glyph("bl2uh2l2g2d2f2r2e2ubr4ue2r2f2d2g2l2h2uru6l2r2d2l9h1r2fg3r5e3g2l2");
      if (c.symbol == '<') c.Glyph("u6herfgd7u7f4");
      return true;
    case ']': c.Glyph("bd3l4u6r8d6l4bu3"); c.OverlayGlyph(kGlyphOfK); return true;
    case '}': case 'x':
      c.Glyph("bd5h5e5f5g5bu5");
      if (c.symbol == 'x') c.Fill(0, -1);
      return true;
    case '.': c.OverlayGlyph(kGlyphOfX); return true;
    case '!': c.Glyph("c12bd8h10e10f10g10"); c.Glyph(c.station, "bu4lher2fglbu4m-2,-6e2f2m-2,6u6fd2"); return true;
    case '+': c.Glyph(c.station, "bg2l4u3r4u3r4d3r4d3l4d3l4u3"); c.Fill(0, 1, 4, c.own); return true;
    case '\\':
      c.Glyph("bd3l8e9f9l11");
      c.Fill(0, -1);
      // The strokes in colour 0 cut the detail out of the filled shape, so they have to come after
      // the fill.
      c.Glyph("c0bll2gdfr3u6br5bd3l3d4u2r3");
      return true;
    case 'M':
      c.Glyph(c.red, "u5h2lbd3bl2c10r2f2re2r2fl11");
      // The colour members are DRAW text themselves, so they can be joined into the middle of a
      // string to change colour without losing the pen position.
      c.Glyph(c.yellow + "dr11dl11" + c.red + "fr9gl7c11dr7gl5r2c0r");
      return true;
    default: return false;
  }
}

}  // namespace

// Upper and lower case are different symbols here: 'P' is a side view but 'p' an aircraft, 'S' a
// ship but 's' a boat. Only symbols that reach DrawShapes can return false; the other branches
// return true even if their helper chose to draw nothing.
bool DrawDrawnGlyph(SymbolContext& c) {
  switch (c.symbol) {
    case '$': DrawDollar(c); return true;
    case '>': case 'P': case 'v': case 'a': case 'j': case 'u': case 'f': DrawSideView(c); return true;
    case 'G': case 'q': DrawRangeBox(c); return true;
    case '\'': case '^': DrawTurned(c); return true;
    case 'O': DrawBalloon(c); return true;
    case 'Y': case 's': DrawBoat(c); return true;
    case 'e': case 'p': DrawAircraft(c); return true;
    case 'i': DrawIsland(c); return true;
    case ':': DrawRescue(c); return true;
    case 'S': DrawShip(c); return true;
    case 'Q': DrawRings(c); return true;
    case 'U': case 'R': DrawTruckOrRain(c); return true;
    case '@': DrawCompass(c); return true;
    default: return DrawShapes(c);
  }
}

}  // namespace kivu
