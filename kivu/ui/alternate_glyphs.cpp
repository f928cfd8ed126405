// The glyphs only the alternate symbol table has.
#include <cmath>

#include "kivu/ui/symbol_context.h"

namespace kivu {

namespace {

// The bare pair is the whole glyph for the double quote; 'F' and 'D' add to it. Each fill starts 2
// pixels from its circle's centre, inside the radius of 3.
void DrawPair(SymbolContext& c) {
  c.Circle(-6, 0, 3);
  c.Fill(-4, 0);
  c.Circle(6, 0, 3);
  c.Fill(4, 0);
  if (c.symbol == 'F') {
    // The two arcs take opposite halves of their circles, split at 3.2, a little more than pi.
    c.Arc(-6, 0, 6, 0, 3.2);
    c.Arc(6, 0, 6, 3.2, 0);
  } else if (c.symbol == 'D') {
    c.Glyph("r5d4g2l2bl12r2e2u4");
  }
}

void DrawBigCircle(SymbolContext& c) {
  // A range of 128 gives a radius of 256. At 64 or less the radius is fixed, so a tiny or zero
  // range never reaches the division.
  const double v = c.range_mi > 64 ? 32768.0 / c.range_mi : 32760.0;
  // The offset is about 0.63 of the radius, so the symbol's own point stays inside the circle.
  c.Circle(0.6 * v, -0.2 * v, v);
}

void DrawWaves(SymbolContext& c) {
  for (int dx : {-10, 0, 10}) c.Arc(dx, 0, 5, 3.1, 0);
  // The lower row is shifted by 5, half the spacing, so its arcs sit between those above.
  for (int dx : {-15, -5, 5, 15}) c.Arc(dx, 5, 5, 3.1, 0);
}

// A frame around three text cells, put on the nearest cell corner.
void DrawCellFrame(SymbolContext& c) {
  if (!(c.range_mi < 64)) return;
  // Floor, not truncation, keeps the rounding the same left of zero. With cells of 8, 11 gives 8
  // and 12 gives 16.
  const auto snap = [](int v, int cell) { return static_cast<int>(std::floor(v / double(cell) + 0.501)) * cell; };
  c.screen.pset(snap(c.x, 8), snap(c.y, 14), c.own);
  c.pen.set_colour(c.own);
  c.Glyph("l2u16r28d16l27");
}

void DrawFlag(SymbolContext& c) {
  c.Glyph("c12bm+3,+7m-7,-16r8g5");
  c.Fill(0, -6, c.own, 12);
  if (c.symbol == 'g') {
    c.Glyph("c12d2r6g5");
    c.Fill(2, -1, c.own, 12);
  }
}

// A rising chain of growing circles.
void DrawCloudChain(SymbolContext& c) {
  int first = 1;
  if (c.symbol == 'f') {
    first = 4;
    c.Glyph("bl6u3r3l3u3r4br2r4l4d6r4");
  }
  // From k = 1 the first circles are (2, -2) radius 2, then (5, -4) radius 3. For 'f' the loop
  // starts at 4 with the same s and r, so its first circle is (11, -5) radius 5.
  int s = 1;
  int r = 2;
  for (int k = first; k <= 6; ++k) {
    s += k;
    r += k - 1;
    c.Circle(3 * k - 1, -s, r);
  }
}

}  // namespace

void DrawAlternateOnly(SymbolContext& c) {
  switch (c.symbol) {
    case '"': case 'D': case 'F': DrawPair(c); break;
    case 'I':
      c.Circle(0, -6, 3);
      c.Fill(0, -6);
      c.Glyph("bd14m-6,-10r12m-6,10");
      break;
    case 'G': c.Glyph("bu6nu3ne2nr4nf2nd3ng2nl4nh2bd14m-6,-10r12m-6,10"); break;
    case 'J': c.Glyph("ne6f7u3g3r3"); break;
    case 'H': c.Glyph("br6bu3m-12,+6l4h2u2e2r4m+12,+6r4e2u2h2l4"); break;
    case 'E': c.Glyph("bd6bl6u10erf2re2rf2re2rf"); break;
    case 'b': c.Glyph("d8u16f3l6e3d7br3h2l3g2df2r3f2dg2l3h2"); break;
    case 'd': DrawBigCircle(c); break;
    case 'B': c.Glyph("d6u12f3l6e3d6l9r17h3d6e3"); break;
    case ':': c.Glyph("r4l8m+4,7m+4,-7bu3l8e4f4"); break;
    case '[': c.Glyph("bl6u4d4e3f3u6d6br2r4l4u5m+4,-2be2d11l16u7m+16,-5"); break;
    case 'w': DrawWaves(c); break;
    case 'm': DrawCellFrame(c); break;
    case '<': case 'g': DrawFlag(c); break;
    case 't': case 'f': DrawCloudChain(c); break;
    default: break;  // "l", the area, is drawn before the symbol steps
  }
}

}  // namespace kivu
