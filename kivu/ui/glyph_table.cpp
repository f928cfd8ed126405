// The general glyphs: those that are glyph strings alone, as a table, and
// the additions that particular whole codes draw over their glyph.
#include <array>
#include <string_view>

#include "kivu/ui/symbol_context.h"

namespace kivu {

namespace {

// Selects the SymbolContext string that goes to Glyph along with the row's own; a new value needs
// its case in PrefixText.
enum class Prefix { kNone, kWhite, kRed, kYellow, kBody, kRotate };
// kOther matches every table character but '/', not just the backslash.
enum class Table { kAny, kPrimary, kOther };
// Marks a row without a fill. Zero would not do, since the ',' row really fills at 0.
constexpr int kNoFill = 99;

struct GlyphRow {
  char symbol;
  Table table;
  Prefix prefix;
  std::string_view glyph;
  Prefix then_prefix = Prefix::kNone;  // a second string, when the glyph has one
  std::string_view then_glyph = {};
  int fill_dy = kNoFill;               // fill (0, fill_dy) in the station colour
};

// The symbols h, r, X and N have a kPrimary and a kOther row each. DrawGlyphRow stops at the first
// match, so a kAny row placed above such a pair would hide it. The 'g' row ends in TA0 because
// GlyphPen keeps its angle between runs.
constexpr std::array kGlyphRows{
    GlyphRow{'A', Table::kAny, Prefix::kWhite, "bdl5u3r4u3r3d3r4d3l4d3l3u3"},
    GlyphRow{'H', Table::kAny, Prefix::kWhite, "dl5d2u6d4r10u2d4u2l8u1rbrr4"},
    GlyphRow{'9', Table::kAny, Prefix::kWhite, "ld2ru2l2d2bg2u6r6l6e2r2f2d6l6r6e3h2e2"},
    GlyphRow{'?', Table::kAny, Prefix::kWhite, "bd4lr2bu2e3uh3l2g3re2r2f2dg3"},
    GlyphRow{'w', Table::kAny, Prefix::kWhite, "bl5bu4d4u2r2u2d4br2efdg3r3br2bu4u3erfd3glh"},
    GlyphRow{'t', Table::kAny, Prefix::kWhite, "bh4r4l2d6br4fr2euhl2huer2f"},
    GlyphRow{'h', Table::kPrimary, Prefix::kWhite, "bl2d3lu6rd3r4u3rd6lu3l4"},
    GlyphRow{'h', Table::kOther, Prefix::kNone, "u5r10d3l6bl4l6u3r6d5l6u7r16d7l6u5"},
    GlyphRow{'r', Table::kPrimary, Prefix::kNone, "lu12rd12u6f6h6lg6"},
    GlyphRow{'r', Table::kOther, Prefix::kWhite,
             "bd4bl2u6l2d6u6ld3r4u3l3bu2r2lbd2d3br4bdrd2u2r2d2u2rm-2,-4m-2,4r2bu6lr2"},
    GlyphRow{'-', Table::kAny, Prefix::kNone, "be2d3l6u4g2e5f5h2u7d2ngf", Prefix::kNone, {}, -1},
    GlyphRow{'y', Table::kAny, Prefix::kNone, "be2d3l6u4g2e5f5h2u7r4l7g1e2bd2bre2bd2bre2", Prefix::kNone, {}, -1},
    GlyphRow{'*', Table::kAny, Prefix::kNone, "bl2l8r4u3d6u3e2g4e2h2f4h2br4r8l4u3d6u3e2g4e2h2f4h2"},
    GlyphRow{'C', Table::kAny, Prefix::kNone, "c2ur7l14dr14dl14h2uerf2r10e2rfdg2"},
    GlyphRow{'k', Table::kAny, Prefix::kBody, "m-8,-3u2r3f3"},
    GlyphRow{'=', Table::kAny, Prefix::kBody, "m-14,-3u3l2r6d3r6u3r2d3"},
    GlyphRow{'[', Table::kAny, Prefix::kNone, "l2g2re2r2m-2,+4g2h2grf2e3f3g2fue2h3m+2,-3f2e2ug2h2euhlgdf"},
    GlyphRow{';', Table::kAny, Prefix::kNone, "l4m+4,-8m+4,8lm-3,-7m-3,+7"},
    GlyphRow{'X', Table::kPrimary, Prefix::kNone, "g2e2m-9,-2g2e2h2f2m+9,-2u2l8r16l7d2r4f2g2l4u5d5r4f2"},
    GlyphRow{'X', Table::kOther, Prefix::kWhite, "bg4u8r5fdg2l4r4f5h3g2e4"},
    GlyphRow{'m', Table::kAny, Prefix::kNone, "bu7l2u3f2e2d3bd2l4r2d3l2r4bd3ul4d4r4udbr2r2bl10l2"},
    GlyphRow{',', Table::kAny, Prefix::kNone, "d1l5d2r8u6l3d6", Prefix::kNone, {}, 0},
    GlyphRow{'%', Table::kAny, Prefix::kNone, "e5bd5h5bl7d5r3eu3hl3h2d8r16u8l16"},
    GlyphRow{'Z', Table::kAny, Prefix::kRed, "l5ur4ul4ur6c10r4dl4dr4dl4d2c9r4dl4dr4dl6", Prefix::kYellow,
             "l4ur4ul4ur4ec8l6u5r12d10l12u6"},
    GlyphRow{'{', Table::kAny, Prefix::kNone, "bu2l15r30bu6l30bd12r30"},
    GlyphRow{'d', Table::kAny, Prefix::kNone, "lu4l4d4l2u5m+7,-3m+7,3d5l2u4l4d4l"},
    GlyphRow{'K', Table::kAny, Prefix::kNone, "lu4l4d4l2u5m+7,-3m+7,3d5l2u4l4d4l", Prefix::kNone,
             "l11u5r22d5l11r7u13f3dh3"},
    GlyphRow{'V', Table::kAny, Prefix::kNone, "bd3l4d3r8u3l8h5e4f2ng4r6e2f4g2nh4g3"},
    GlyphRow{'g', Table::kAny, Prefix::kRotate, "bu5g9r4e5f5r4h9c10d9h3e3f3g3uh2e2f2g2TA0"},
    GlyphRow{'L', Table::kAny, Prefix::kNone, "bl3m+2,-7u2r2d2l2r2m+2,7c10l7r8lbu8", Prefix::kYellow,
             "f2bu6g2bl6h2bd6e2"},
    GlyphRow{'N', Table::kOther, Prefix::kNone, "l3m+2,-7m+4,+1m-2,7br11", Prefix::kNone,
             "c11g2h2g2h4g2h2g2h2g2h2bd6br4e2f2e2f2"},
    GlyphRow{'N', Table::kPrimary, Prefix::kNone,
             "u3r2l4bu2u3rf3u3bd10l3gfr2fdgl2bd3bl2m-6,-11m+6,-10er4fm+6,10m-6,10gl4"},
};

const std::string& PrefixText(const SymbolContext& c, Prefix p) {
  // Static because the function returns a reference, which must stay valid after the call.
  static const std::string kNothing;
  switch (p) {
    case Prefix::kWhite: return c.white;
    case Prefix::kRed: return c.red;
    case Prefix::kYellow: return c.yellow;
    case Prefix::kBody: return c.body;
    case Prefix::kRotate: return c.rotate;
    case Prefix::kNone: break;
  }
  return kNothing;
}

bool TableMatches(const SymbolContext& c, Table t) {
  // With a backslash table, kPrimary compares true with false and fails, while kOther compares
  // false with false and matches.
  return t == Table::kAny || (t == Table::kPrimary) == (c.table == '/');
}

// Draws the first row that fits and returns false when there is none. The fill comes last, after
// both strings have put their lines on the screen.
bool DrawGlyphRow(SymbolContext& c) {
  for (const GlyphRow& row : kGlyphRows) {
    if (row.symbol != c.symbol || !TableMatches(c, row.table)) continue;
    c.Glyph(PrefixText(c, row.prefix), row.glyph);
    if (!row.then_glyph.empty()) c.Glyph(PrefixText(c, row.then_prefix), row.then_glyph);
    if (row.fill_dy != kNoFill) c.Fill(0, row.fill_dy);
    return true;
  }
  return false;
}

void DrawWeatherArcs(SymbolContext& c) {
  c.Arc(2, -2, 5, 0, 3.1);
  c.Arc(10, 0, 6, 0, 2.5);
  c.Arc(-7, 0, 4, 0, 3.3);
  // Counted from the pen's start, this draws a line over x 4..23 and another, 2 pixels lower, over
  // x -5..14.
  c.Glyph("br8l4r19bd2bl28r19");
}

void DrawThunder(SymbolContext& c) {
  c.Arc(3, -5, 6, 0, 2.7);
  c.Arc(-4, -4, 4, 0.4, 3.4);
  c.Point(5, 0, c.own);
  // The outline closes: the seven moves after bl3 add up to (0, 0), so changing one means
  // adjusting another. Its c15 matches the last argument of the Fill below.
  c.Glyph("c15bl3u2g6m+5,-11f2m+6,-11m+4,3m-11,13");
  c.Fill(1, -3, c.own, 15);
}

}  // namespace

// The table is searched only when DrawDrawnGlyph returns false. A symbol that has no row either is
// passed over silently, as the result of DrawGlyphRow is dropped.
void DrawGeneralGlyph(SymbolContext& c) {
  if (!DrawDrawnGlyph(c)) DrawGlyphRow(c);
}

// The tests run in order and several can apply to one symbol. With the backslash table, 'T' gets
// the weather arcs, the slanted strokes and then DrawThunder, while 'p' gets the arcs and the
// drawing it shares with 'U'.
void DrawAdditions(SymbolContext& c) {
  const bool alt = c.table == '\\';
  const char s = c.symbol;
  if (c.table == '/' && s == 'T') c.Glyph("bl6d6u12l2r14g5f5g4u3f3l3");
  // The table test covers only the first three symbols; '(' gets the arcs with any table.
  if ((alt && (s == '`' || s == 'p' || s == 'T')) || s == '(') {
    DrawWeatherArcs(c);
  } else if (c.table == '/' && s == '`') {
    c.Glyph("bf2l5e3r4f3l4bu4eh2u4d3f5r4l4u4l5f3g2");
    c.Fill(0, 1);
  }
  if (alt && (s == 'U' || s == 'p')) {
    c.Glyph(c.yellow, "bl23r8bd4bf4g5bd4br16u6br10bu3f5bu13r7");
    c.Arc(0, 0, 11, 3.1, 0, c.screen.foreground());
  }
  if (alt && (s == '`' || s == 'e' || s == 'T')) {
    // Three triangles, 8 wide and 4 high, with their bases at x -14..-6, -3..5 and 10..18 from the
    // pen's start.
    if (s == 'e') c.Glyph("bd2l3e4f4l4bl12l3e4f4l4br20e4f4l8");
    // Four slanted strokes between 3 and 7 pixels below the pen's start, drawn upwards and
    // downwards in turn with blank moves of 8 between them.
    c.Glyph("bg7bl15e4br8g4br8e4br8g4");
  }
  if (alt && s == 'T') DrawThunder(c);
}

}  // namespace kivu
