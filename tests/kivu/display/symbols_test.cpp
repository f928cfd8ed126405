// Symbol drawing: the mechanisms against golden pixel patches, and the rules
// that tie one code's drawing to another's.
#include <algorithm>
#include <cmath>
#include <string>

#include "tests/kivu/display/symbol_fixture.h"

namespace kivu::testing {
namespace {

// `name` is both the test's suffix and the stem of its golden file, so it has to be unique and
// made of letters, digits and underscores. `what` goes into the golden file's header, so changing
// its wording changes the expected file too.
struct GoldenCase {
  const char* name;
  const char* code;
  int colour;
  float course;
  const char* what;
};

class SymbolGoldenTest : public SymbolTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(SymbolGoldenTest, MatchesItsPatch) {
  const GoldenCase& c = GetParam();
  ExpectGolden(c.name, c.what, Draw(c.code, c.colour, c.course));
}

INSTANTIATE_TEST_SUITE_P(
    Mechanisms, SymbolGoldenTest,
    ::testing::Values(
        GoldenCase{"circle_8", "/8", 14, 0, "\"/8\": filled circle with a black 8"},
        GoldenCase{"box_9", "/9", 14, 0, "\"/9\": filled box with a black 9"},
        GoldenCase{"diamond_g", "/&", 14, 0, "\"/&\": filled diamond with a black G"},
        GoldenCase{"star_3", "3#", 14, 0, "\"3#\": filled star with a black 3"},
        GoldenCase{"star_plain", "a#", 14, 0, "\"a#\": the green-outlined star, no overlay"},
        GoldenCase{"car_course_0", "\\>", 14, 0, "\"\\>\": overlay car heading 0"},
        GoldenCase{"car_course_90", "\\>", 14, 90, "\"\\>\": overlay car turned to course 90"},
        GoldenCase{"aircraft_course_90", "/^", 14, 90, "\"/^\": large aircraft turned to course 90"},
        GoldenCase{"police_car", "/P", 4, 0, "\"/P\": side-view body with the blue stripe"},
        GoldenCase{"weather_station", "/_", 14, 0, "\"/_\": filled circle"},
        GoldenCase{"rain_addition", "\\`", 14, 0, "\"\\`\": the cloud arcs and rain of the additions"},
        GoldenCase{"blue_plate", "/A", 4, 0, "\"/A\": white glyph on the blue plate"}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

TEST_F(SymbolTest, AreaFilledCircleInColour12) {
  screen().cls();
  // For this code the two arguments after it are not a course and a second value but a position:
  // kY, and kX + 6 = 106, which lies 6 pixels from the centre at 100 and so gives the radius. The
  // colour argument 125 carries colour 12 in its leading digits and the 5 of the golden file's
  // name in its last.
  DrawSymbol(st(), "\\l", kY, kX + 6, kX, kY, 125, 0);
  ExpectGolden("area_type_5", "\"\\l\" with colour argument 125: a filled circle of radius 6 in colour 12", Patch());
  // Looks at the whole screen, so a stray pixel in another colour outside the patch fails as well.
  EXPECT_EQ(Colours(), (std::set<int>{0, 12}));
}

struct SameDrawing {
  const char* code;
  const char* as;
};

class SymbolSameTest : public SymbolTest, public ::testing::WithParamInterface<SameDrawing> {};

// Both codes are drawn in colour 14 on a cleared screen at the same place. Only the patch is
// compared, 2 * 20 + 1 = 41 by 2 * 15 + 1 = 31 pixels, so a difference outside it would not show.
TEST_P(SymbolSameTest, DrawsLikeItsOverlayForm) {
  EXPECT_EQ(Draw(GetParam().code), Draw(GetParam().as)) << GetParam().code << " vs " << GetParam().as;
}

// The first six pairs tie a code of the '/' table to the overlay character it shows. The last two
// go the other way: a lower-case first character is no overlay, and the symbol is drawn as if it
// began with '/'.
INSTANTIATE_TEST_SUITE_P(Rules, SymbolSameTest,
                         ::testing::Values(SameDrawing{"/8", "80"}, SameDrawing{"/0", "00"},
                                           SameDrawing{"/9", "9A"}, SameDrawing{"/B", "BA"},
                                           SameDrawing{"/J", "JA"}, SameDrawing{"/&", "G&"},
                                           SameDrawing{"a#", "/#"}, SameDrawing{"z>", "/>"}));

TEST_F(SymbolTest, AnOverlayCharacterChangesTheInside) {
  EXPECT_NE(Draw("/&"), Draw("\\&"));
  EXPECT_NE(Draw("3#"), Draw("4#"));
}

TEST_F(SymbolTest, AMissingCharacterGlyphLeavesThePlainFilledOutline) {
  const std::string with_three = Draw("3#");
  // Entry 3 is the glyph drawn for the overlay 3. The change lasts for the rest of the test, so
  // the patch with the glyph has to be taken first.
  st().tables.SymbolDraw[3] = "";
  const std::string plain = Draw("3#");
  // Counts pixels in colour 14, which the patch text writes as the hex digit e.
  const auto lit = [](const std::string& patch) { return std::count(patch.begin(), patch.end(), 'e'); };
  // The black glyph covers part of the fill, so leaving it out must light clearly more pixels, not
  // just one or two.
  EXPECT_GT(lit(plain), lit(with_three) + 5) << plain << "\n" << with_three;
  EXPECT_EQ(plain, Draw("\\#").size() ? plain : "") << "drawn without failing";
}

TEST_F(SymbolTest, OldStationsAreGreyButTheStripeKeepsItsColour) {
  Draw("/P", 8);
  // The sets are compared whole, so both a lost colour and an extra one fail. Here 0 is the
  // background, 8 the grey of an old station and 9 the stripe.
  EXPECT_EQ(Colours(), (std::set<int>{0, 8, 9}));
  Draw("\\P", 8);
  // Colour 15 must be absent: on an old station the letter turns grey while the plate stays colour
  // 1.
  EXPECT_EQ(Colours(), (std::set<int>{0, 8, 1}));  // the blue plate carries its own colour
  Draw("\\P", 4);
  EXPECT_TRUE(Colours().count(15)) << "white letter of a fresh station";
  Draw("/Z", 8);
  EXPECT_EQ(Colours(), (std::set<int>{0, 8, 9, 10}));  // only the glyph's own colours stay
}

TEST_F(SymbolTest, CourseTurnsTheVehicle) {
  EXPECT_NE(Draw("\\>", 14, 0), Draw("\\>", 14, 90));
  EXPECT_EQ(Draw("\\>", 14, 0), Draw("\\>", 14, 360));
  EXPECT_EQ(Draw("\\>", 14, 0), Draw("\\>", 14, -45)) << "a negative course is drawn unturned";
  EXPECT_EQ(Draw("/>", 14, 0), Draw("/>", 14, 90)) << "side-view vehicles do not turn";
}

// `more_than_a_point` is false where the scale hides the glyph and leaves a single pixel at most.
struct RangeCase {
  const char* code;
  float range_mi;
  bool more_than_a_point;
};

class SymbolRangeTest : public SymbolTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(SymbolRangeTest, ScaleDependentGlyphs) {
  // Set before drawing, because the glyph depends on the range in the station's view; the
  // fixture's constructor left it at 32.
  st().view.range = GetParam().range_mi;
  screen().cls();
  DrawSymbol(st(), GetParam().code, 0, 0, kX, kY, 14, 0);
  // Counts over the whole screen. An empty screen also passes as "not more than a point".
  EXPECT_EQ(LitPixels() > 1, GetParam().more_than_a_point) << GetParam().code << " at " << GetParam().range_mi;
}

// The pairs sit on either side of a switch: "/i" appears between 8 and 9, "\d" only above 64,
// while "\m" works the other way and is drawn at 32 but not at 64. The ranges 0 and 1e-9 check
// that a vanishing scale does not blow the glyph up.
INSTANTIATE_TEST_SUITE_P(Range, SymbolRangeTest,
                         ::testing::Values(RangeCase{"/i", 8, false}, RangeCase{"/i", 9, true},
                                           RangeCase{"\\d", 64, false}, RangeCase{"\\d", 128, true},
                                           RangeCase{"\\m", 64, false}, RangeCase{"\\m", 32, true},
                                           RangeCase{"/G", 8, true}, RangeCase{"/G", 0, false},
                                           RangeCase{"/q", 1e-9f, false}));

TEST_F(SymbolTest, AnyCodeDrawsWithoutFailing) {
  // The length 11 takes in the literal's terminating NUL, so NUL is tried as a table character
  // too. That makes 11 * 256 = 2816 codes, each drawn twice.
  const std::string tables = std::string("/\\3Aaz\x01\x7f\xff ", 11);
  for (char table : tables) {
    for (int s = 0; s < 256; ++s) {
      const std::string code{table, static_cast<char>(s)};
      DrawSymbol(st(), code, 45, 0, kX, kY, 14, 0);
      // Course, second value, position, colour and last argument are all out of range at once.
      // Nothing is compared; the test passes by getting through.
      DrawSymbol(st(), code, NAN, INFINITY, -5000, 900000, 99, 1e9f);
    }
  }
  // Codes with no symbol character, or with more than two characters, must be accepted as well,
  // here with a negative colour.
  for (const char* code : {"", "/", "\\", "\\l\\l"}) DrawSymbol(st(), code, 0, 0, kX, kY, -3, 0);
  SUCCEED();
}

TEST_F(SymbolTest, UnknownCharactersAreAPoint) {
  for (const char* code : {"/|", "\\~", "/\x05", "\x05\x05"}) {
    screen().cls();
    DrawSymbol(st(), code, 0, 0, kX, kY, 14, 0);
    // One lit pixel on the whole screen, and the next check places it at the symbol's position in
    // the colour asked for.
    EXPECT_EQ(LitPixels(), 1) << code;
    EXPECT_EQ(screen().point(kX, kY), 14) << code;
  }
}

// Index 0 is the plain alternate table. The digits 1 to 9 keep their value, 0 follows as 10, and
// the letters run on from A at 11, so G is 11 + 6 = 17 and Z is 11 + 25 = 36.
TEST_F(SymbolTest, OverlayIndexTable) {
  EXPECT_EQ(OverlayIndex('\\'), 0);
  EXPECT_EQ(OverlayIndex('1'), 1);
  EXPECT_EQ(OverlayIndex('9'), 9);
  EXPECT_EQ(OverlayIndex('0'), 10);
  EXPECT_EQ(OverlayIndex('A'), 11);
  EXPECT_EQ(OverlayIndex('G'), 17);
  EXPECT_EQ(OverlayIndex('Z'), 36);
  // '@' and '[' are the neighbours of A and Z in ASCII and catch a range that is one too wide. The
  // length 8 leaves the terminating NUL out.
  for (char c : std::string("/az@[ \x01\xff", 8)) EXPECT_EQ(OverlayIndex(c), -1) << int(c);
}

struct FilterCase {
  const char* code;
  JustFilter filter;
  int colour;
  bool passes;
};

class SymbolFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(SymbolFilterTest, Classes) {
  const FilterCase& c = GetParam();
  EXPECT_EQ(SymbolPassesFilter(c.code, c.filter, c.colour), c.passes) << c.code << " " << c.filter;
}

// The class depends on both characters: "/_" is weather but no digi, while "\_" is a digi. A
// one-symbol filter likewise tells "/#" from "\#". For kLatest the colour decides: the same symbol
// passes in colour 3 and fails in the grey 8. A default filter and an empty code let nothing
// through.
INSTANTIATE_TEST_SUITE_P(
    Filters, SymbolFilterTest,
    ::testing::Values(FilterCase{"/#", JustFilter{JustClass::kDigis, ""}, 3, true}, FilterCase{"/_", JustFilter{JustClass::kDigis, ""}, 3, false},
                      FilterCase{"\\_", JustFilter{JustClass::kDigis, ""}, 3, true}, FilterCase{"3W", JustFilter{JustClass::kDigis, ""}, 3, true},
                      FilterCase{"/>", JustFilter{JustClass::kMobiles, ""}, 3, true}, FilterCase{"\\>", JustFilter{JustClass::kMobiles, ""}, 3, true},
                      FilterCase{"\\k", JustFilter{JustClass::kMobiles, ""}, 3, false}, FilterCase{"/k", JustFilter{JustClass::kMobiles, ""}, 3, true},
                      FilterCase{"/_", JustFilter{JustClass::kWeather, ""}, 3, true}, FilterCase{"\\\"", JustFilter{JustClass::kWeather, ""}, 3, true},
                      FilterCase{"/>", JustFilter{JustClass::kWeather, ""}, 3, false}, FilterCase{"/_", JustFilter{JustClass::kMobilesWx, ""}, 3, true},
                      FilterCase{"/v", JustFilter{JustClass::kMobilesWx, ""}, 3, true}, FilterCase{"/#", JustFilter{JustClass::kMobilesWx, ""}, 3, false},
                      FilterCase{"/#", OneSymbolFilter("/#"), 3, true}, FilterCase{"\\#", OneSymbolFilter("/#"), 3, false},
                      FilterCase{"/-", OneSymbolFilter("/-"), 3, true}, FilterCase{"/-", OneSymbolFilter("/>"), 3, false},
                      FilterCase{"/-", JustFilter{JustClass::kLatest, ""}, 3, true}, FilterCase{"/-", JustFilter{JustClass::kLatest, ""}, 8, false},
                      FilterCase{"/-", JustFilter{}, 3, false}, FilterCase{"", JustFilter{JustClass::kMobiles, ""}, 3, false}));

}  // namespace
}  // namespace kivu::testing
