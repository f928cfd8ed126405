// The plot request, time-stamp ages, labels, the hook keys, the display
// filters, and odd record content that must draw or skip without harm.
#include <gtest/gtest.h>

#include <cmath>

#include "kivu/ui/plotting.h"
#include "tests/kivu/display/plot_fixture.h"

namespace kivu::testing {
namespace {

using Set = std::set<int>;

// The tests lean on the base fixture: 40N 105W is drawn at pixel 320, 175, and the time is day 22,
// 12:00 zulu or 07:00 local.
class PlottingTest : public PlotTest {};

TEST_F(PlottingTest, StampAgeHoursReadsEveryStampForm) {
  // The offset agrees with the two fixture stamps. A stamp ending in / is measured against local
  // time, so 05:00 is 2 hours before 07:00. One ending in h holds hours, minutes and seconds, so
  // 10:12:00 is 1.8 hours before noon. Times ahead of now give 0, and unreadable or empty stamps
  // give the ceiling of 48.
  st().settings.UtcOffset = -5;
  struct Case {
    std::string stamp;
    float hours;
  } cases[] = {
      {"@221000z", 2},    {"@221130z", 0.5f}, {"@221200z", 0},  {"@221300z", 0},
      {"@220500/", 2},    {"@101200h", 1.8f}, {"@201200z", 48}, {"@231100z", 0},
      {"@******z", 48},   {"", 48},
  };
  for (const Case& c : cases) EXPECT_NEAR(StampAgeHours(st(), c.stamp), c.hours, 0.01) << c.stamp;
  // On day 1 a stamp of day 30 gives 1 - 30 + 31 = 2 days, which is 48 hours. Day 31 at 23:00
  // gives one day less 11 hours, or 13.
  st().stamps.ZuluStamp = "011200z";
  EXPECT_NEAR(StampAgeHours(st(), "@301200z"), 48, 0.01) << "last month, beyond 48 hours";
  EXPECT_NEAR(StampAgeHours(st(), "@312300z"), 13, 0.01) << "the month wrap adds 31 days";
}

TEST_F(PlottingTest, ThePlotRequestMarksTheOldPlaceStoresAndDrawsTheNewOne) {
  Put(1, Rec("N0MOVE", "@221100z", "4000.00N", '/', "10500.00W", '-'));
  PlotLine(st(), Rec("N0MOVE", "@221200z", "4010.00N", '/', "10500.00W", '-'), 1);
  EXPECT_EQ(st().tables.PosList[1].cols(19, 26), "4010.00N");
  // The helper leaves out black, so comparing with a set of one colour also proves that nothing
  // else was drawn in the box.
  EXPECT_EQ(ColoursNear(320, 175, 8), Set{1}) << "blue at the old place";
  // Ten minutes of latitude are 10/60 of a degree; the projection takes degrees, while the record
  // holds degrees and minutes.
  const int new_y = static_cast<int>(ProjectY(st(), 40 + 10.0f / 60));
  EXPECT_EQ(ColoursNear(320, new_y, 8), Set{15});
  EXPECT_EQ(st().tables.TrackCount, 1) << "a move goes into the track history";
}

TEST_F(PlottingTest, SmallMovesAndReportsWithPercentOrAmpersandAreFiltered) {
  const std::string first = Rec("N0FILT", "@221100z", "4000.00N", '/', "10500.00W", '-', "       comment");
  Put(1, first);
  PlotLine(st(), Rec("N0FILT", "@221200z", "4000.03N", '/', "10500.00W", '-', "       comment"), 1);
  EXPECT_EQ(st().tables.TrackCount, 0) << "0.03 minutes is within the 80-yard filter";
  st().plot.FinePositionFilter = true;
  // The report before this one was stored although it did not count as a move. The slot now holds
  // 4000.03, which is why going back to 4000.00 is a step of 0.03.
  PlotLine(st(), Rec("N0FILT", "@221200z", "4000.00N", '/', "10500.00W", '-', "       comment"), 1);
  EXPECT_EQ(st().tables.TrackCount, 1) << "the fine filter counts 0.03 minutes";
  PlotLine(st(), Rec("N0FILT", "@221200z", "4000.00N", '/', "10500.00W", '-', "       other text"), 1);
  EXPECT_EQ(st().tables.TrackCount, 2) << "a changed comment counts";
  // The percent sign sits in the stamp and the ampersand in the longitude. Both reports are a full
  // degree away, so the stored latitude would show it if either got through.
  PlotLine(st(), Rec("N0FILT", "@22%200z", "4100.00N", '/', "10500.00W", '-'), 1);
  PlotLine(st(), Rec("N0FILT", "@221200z", "4100.00N", '/', "10500&00W", '-'), 1);
  EXPECT_EQ(st().tables.PosList[1].cols(19, 26), "4000.00N") << "not plotted, not stored";
  EXPECT_EQ(st().tables.TrackCount, 2);
}

// The filter compares the numbers the latitude and longitude texts spell
// (DDMM.mm), hemisphere letters aside: within a degree the limit is in minutes.
TEST_F(PlottingTest, TheMoveFilterComparesTheNumbersOfThePositionTexts) {
  // The coarse limit lies between 0.03 and 0.05, and the fine one lets 0.01 count. Going from
  // 3959.99 to 4000.00 is 0.01 minutes on the ground, but the numbers differ by 40.01, so it
  // counts under the coarse filter too. Changing N to S or W to E leaves the numbers equal and
  // does not count.
  const struct {
    const char* lat_from;
    const char* lat_to;
    const char* lon_to;
    bool fine;
    bool counts;
  } cases[] = {
      {"4000.00N", "4000.03N", "10500.00W", false, false}, {"4000.00N", "4000.05N", "10500.00W", false, true},
      {"4000.00N", "4000.00N", "10500.05W", false, true},  {"4000.00N", "4000.01N", "10500.00W", true, true},
      {"4000.00N", "4000.00N", "10500.00E", false, false}, {"0000.50N", "0000.50S", "10500.00W", false, false},
      {"3959.99N", "4000.00N", "10500.00W", false, true},
  };
  for (const auto& c : cases) {
    // Each report overwrites the slot, so the starting record and the track count are set again
    // for every case.
    Put(1, Rec("N0FILT", "@221100z", c.lat_from, '/', "10500.00W", '-', "       comment"));
    st().tables.TrackCount = 0;
    st().plot.FinePositionFilter = c.fine;
    PlotLine(st(), Rec("N0FILT", "@221200z", c.lat_to, '/', c.lon_to, '-', "       comment"), 1);
    EXPECT_EQ(st().tables.TrackCount, c.counts ? 1 : 0) << c.lat_from << " to " << c.lat_to << " " << c.lon_to;
  }
}

TEST_F(PlottingTest, AWeatherLineCutAfterTheSymbolKeepsTheStoredValuesAndTheMark) {
  Put(1, Rec("N0WX", "@221100z", "4000.00N", '/', "10500.00W", '_', "220/004g005t077"));
  // Column 10 is the last one of the padded call and holds the mark. Rec leaves it blank for calls
  // of up to nine characters, so a mark has to be set after Put.
  st().tables.PosList[1].setCol(10, 'S');
  PlotLine(st(), Rec("N0WX", "@221200z", "4000.00N", '/', "10500.00W", '_'), 1);
  // The new stamp is taken over, while the mark and the text from column 38 on come from the old
  // record.
  EXPECT_EQ(st().tables.PosList[1].trimmed(), "N0WX     S@221200z4000.00N/10500.00W_220/004g005t077");
}

TEST_F(PlottingTest, ATrackedStationLeavingTheWindowRecentresTheView) {
  Put(1, Rec("N0TRAK", "@221100z", "4000.00N", '/', "10500.00W", '>'));
  st().tables.PosList[1].setCol(10, 'T');
  PlotLine(st(), Rec("N0TRAK", "@221200z", "4100.00N", '/', "10500.00W", '>'), 1);
  // This is half the height of the window in degrees, about 0.597 at range 64. A move of one
  // degree north therefore leaves the window, and the new centre lies this far north of the
  // station instead of on it.
  const float h = 64 * 0.7f / 75;
  EXPECT_NEAR(st().view.lat, 41 + h, 1e-4) << "the station, gone out at the top, re-enters at the bottom";
  EXPECT_NEAR(st().view.lon, 105, 1e-4);
  EXPECT_NE(screen().text_row(1).find("AUTO-TRACK MODE IS ON"), std::string::npos);
  EXPECT_EQ(st().tables.PosList[1].col(10), 'T') << "the mark stays";
}

TEST_F(PlottingTest, TheProximityRadarRaisesTheAlarmAndTheOwnStationMovesItsCentre) {
  st().periodic.RadarRange = 0.5f;
  // The own station has to come first, because its report puts the radar centre at 40N 105W and
  // the later distances are measured from there.
  PlotLine(st(), Rec("N0CALL", "@221200z", "4000.00N", '/', "10500.00W", '-'), 0);
  EXPECT_NEAR(st().settings.SavedLat, 40, 1e-5);
  EXPECT_NEAR(st().settings.SavedLon, 105, 1e-5);
  // Ten minutes north and ten west, a sixth of a degree each way, is inside the range of 0.5; the
  // full degree of N0FAR is outside and leaves the earlier alarm standing.
  PlotLine(st(), Rec("N0NEAR", "@221200z", "4010.00N", '/', "10510.00W", '-'), 2);
  EXPECT_EQ(st().periodic.AlarmStation, 2);
  EXPECT_EQ(st().tables.PosList[2].col(10), 'A');
  PlotLine(st(), Rec("N0FAR", "@221200z", "4100.00N", '/', "10500.00W", '-'), 3);
  EXPECT_EQ(st().periodic.AlarmStation, 2);
  EXPECT_EQ(st().tables.PosList[3].col(10), ' ');
}

TEST_F(PlottingTest, CallSignsSitBesideTheSymbolWithinTheScreen) {
  docalls(st(), 320, 175, "/>", 0, ' ', "N0CALL   ", 15);
  EXPECT_EQ(screen().text_at(13, 43, 7), "N0CALL ");
  EXPECT_EQ(screen().cell_fg(13, 43), 15);
  docalls(st(), 600, 100, "/>", 0, ' ', "LONGCALL-9", 15);
  // The label starts at pixel 616, column 78, and only two letters fit before column 80, which
  // stays blank.
  EXPECT_EQ(screen().text_at(7, 78, 3), "LO ") << "cut to the screen's label edge";
}

TEST_F(PlottingTest, CallSignsAreLeftOutWhereTheRulesSaySo) {
  struct Case {
    float x, y;
    std::string code;
    float age;
    char marker;
    // The last key takes part in the choice. After J a call three hours old is left out, and after
    // * one with the mark T is left out.
    std::string last_key;
  } cases[] = {
      {5, 175, "/>", 0, ' ', ""},   {620, 175, "/>", 0, ' ', ""}, {320, 10, "/>", 0, ' ', ""},
      {320, 340, "/>", 0, ' ', ""}, {320, 175, "/ ", 0, ' ', ""}, {320, 175, "\\ ", 0, ' ', ""},
      {320, 175, "/>", 3, ' ', "J"}, {320, 175, "/>", 0, 'T', "*"},
  };
  for (const Case& c : cases) {
    screen().cls();
    st().keys.LastKey = c.last_key;
    docalls(st(), c.x, c.y, c.code, c.age, c.marker, "N0CALL", 15);
    // All rows are searched, since a label drawn in the wrong place must fail the case as well.
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(textutil::Trim(screen().text_row(row)), "") << c.x << "," << c.y;
  }
  // The counterpart to the last case: under the same key, a station marked S keeps its label.
  st().keys.LastKey = "*";
  docalls(st(), 320, 175, "/>", 0, 'S', "N0SPCL", 15);
  EXPECT_EQ(screen().text_at(13, 43, 6), "N0SPCL");
}

TEST_F(PlottingTest, MapLabelsEndAtTheirPointAndMayCarryASymbol) {
  dolabels(st(), 320, 175, "DENVER", 0);
  // Columns 34 to 39 end at pixel 312, so the text stops 8 pixels short of the point and grows to
  // the left.
  EXPECT_EQ(screen().text_at(12, 34, 6), "DENVER");
  screen().cls();
  // After $ come one symbol character, one hexadecimal colour digit and the text. The # form below
  // names the symbol with two characters, table and code, before the digit.
  dolabels(st(), 320, 175, "$-CHOME", 0);
  EXPECT_EQ(screen().text_at(12, 36, 4), "HOME");
  EXPECT_EQ(ColoursNear(320, 175, 8), Set{12}) << "the house \"/-\" in colour C = 12";
  screen().cls();
  dolabels(st(), 320, 175, "#/>9CAR", 0);
  EXPECT_EQ(screen().text_at(12, 37, 3), "CAR");
  EXPECT_FALSE(ColoursNear(320, 175, 8).empty());
  screen().cls();
  // Eleven letters need 88 pixels and only 20 lie left of the point; the label is dropped whole,
  // not cut.
  dolabels(st(), 20, 175, "TOOLONGHERE", 0);
  EXPECT_EQ(textutil::Trim(screen().text_row(12)), "") << "a label that would start off the screen";
}

TEST_F(PlottingTest, HookKeysSkipStationsOffTheScreen) {
  Put(1, Rec("N0ONE", "@221200z", "4000.00N", '/', "10500.00W", '-'));
  Put(2, Rec("N0FAR", "@221200z", "5000.00N", '/', "10500.00W", '-'));
  Put(3, Rec("N0THREE", "@221200z", "4005.00N", '/', "10500.00W", '-'));
  st().Hooked = 1;
  StepToVisibleStation(st(), 1);
  EXPECT_EQ(st().Hooked, 3);
  StepToVisibleStation(st(), -1);
  EXPECT_EQ(st().Hooked, 1);
  // With no station in view the search has to give up and say so instead of going round the list
  // for ever.
  SetView(10, 10, 8);
  StepToVisibleStation(st(), 1);
  EXPECT_NE(screen().text_row(25).find("STATION IS OFF SCREEN"), std::string::npos);
}

TEST_F(PlottingTest, KeyNStepsThroughTheWeatherStations) {
  Put(1, Rec("N0ONE", "@221200z", "4000.00N", '/', "10500.00W", '-'));
  Put(2, Rec("N0WX", "@221200z", "4000.00N", '/', "10501.00W", '_'));
  // The symbol W counts as weather just as the underscore does. Stepping on from slot 3 wraps
  // round and passes slot 1, which is a house.
  Put(3, Rec("N0WX2", "@221200z", "4001.00N", '/', "10500.00W", 'W'));
  StepToNextWeatherStation(st());
  EXPECT_EQ(st().Hooked, 2);
  StepToNextWeatherStation(st());
  EXPECT_EQ(st().Hooked, 3);
  StepToNextWeatherStation(st());
  EXPECT_EQ(st().Hooked, 2);
}

TEST_F(PlottingTest, JustChoicesDecideWhatTheRedrawShows) {
  Put(1, Rec("N0HOUSE", "@221200z", "4000.00N", '/', "10500.00W", '-'));
  Put(2, Rec("N0WX", "@221200z", "4010.00N", '/', "10500.00W", '_'));
  Put(3, Rec("N0SPCL", "@221200z", "3950.00N", '/', "10500.00W", '-'));
  st().tables.PosList[3].setCol(10, 'S');
  // The three stations lie on one meridian, ten minutes apart, so each can be looked for in a box
  // of its own.
  const int wx_y = static_cast<int>(ProjectY(st(), 40 + 10.0f / 60));
  const int spcl_y = static_cast<int>(ProjectY(st(), 40 - 10.0f / 60));

  ASSERT_TRUE(ApplyJustChoice(st(), "W"));
  RedrawStations(st());
  EXPECT_TRUE(ColoursNear(320, 175, 8).empty());
  EXPECT_FALSE(ColoursNear(320, wx_y, 8).empty());
  EXPECT_FALSE(ColoursNear(320, spcl_y, 8).empty()) << "a marked entry shows under every filter";
  EXPECT_NE(screen().text_row(1).find("ONLY WEATHER Symbols"), std::string::npos);

  screen().cls();
  ASSERT_TRUE(ApplyJustChoice(st(), "C"));
  RedrawStations(st());
  EXPECT_FALSE(ColoursNear(320, 175, 8).empty()) << "Calls draws every entry";
  EXPECT_EQ(screen().text_row(13).find("N0HOUSE"), std::string::npos) << "but labels only the special ones";
  // The label's row is the rounded value of (y + 1) / 14. For the house at y 175 that is 176 / 14
  // = 12.57, hence row 13 in the check above.
  EXPECT_NE(screen().text_row(static_cast<int>(std::lround((spcl_y + 1) / 14.0))).find("N0SPCL"), std::string::npos);

  screen().cls();
  ASSERT_TRUE(ApplyJustChoice(st(), "A"));
  EXPECT_TRUE(st().plot.ShowAll);
  // A key that is not on the menu is reported by the return value, so the caller can tell it from
  // a choice.
  EXPECT_FALSE(ApplyJustChoice(st(), "Q"));
}

TEST_F(PlottingTest, EachJustClassKeyChoosesItsClass) {
  const std::pair<const char*, JustClass> cases[] = {
      {"D", JustClass::kDigis},     {"L", JustClass::kLatest},  {"M", JustClass::kMobiles},
      {"N", JustClass::kMobilesWx}, {"W", JustClass::kWeather},
  };
  for (const auto& [key, kind] : cases) {
    // Set before each key so that the check below proves the key cleared it, not that it was off
    // already.
    st().plot.ShowAll = true;
    ASSERT_TRUE(ApplyJustChoice(st(), key)) << key;
    EXPECT_EQ(st().DisplayFilter, (JustFilter{kind, ""})) << key;
    EXPECT_FALSE(st().plot.ShowAll) << key;
  }
  ASSERT_TRUE(ApplyJustChoice(st(), "A"));
  EXPECT_EQ(st().DisplayFilter, JustFilter{});
}

TEST_F(PlottingTest, FilterBannersNameTheFilter) {
  struct Case {
    JustFilter filter;
    std::string text;
  } cases[] = {{{JustClass::kLatest, ""}, "ONLY LATEST  (within 2 hrs)"},
               {{JustClass::kMobiles, ""}, "ONLY Mobiles"},
               {{JustClass::kWeather, ""}, "ONLY WEATHER Symbols"},
               {{JustClass::kMobilesWx, ""}, "Only Mobiles and WX"},
               {OneSymbolFilter("/>"), "Displaying Just     Symbols"}};
  for (const Case& c : cases) {
    // Without clearing, a longer banner from the case before could leave its end behind. It also
    // means that after the loop the screen holds the last case, whose symbol is checked below.
    screen().cls();
    ShowFilterBanner(st(), c.filter);
    EXPECT_EQ(screen().text_at(1, 18, static_cast<int>(c.text.size())), c.text);
  }
  // The banner starts in column 18 and its first two words take 15 columns, so the gap is columns
  // 33 to 37, pixels 256 to 295, with 276 in the middle.
  EXPECT_FALSE(ColoursNear(276, 8, 6).empty()) << "the chosen symbol in the gap";
}

TEST_F(PlottingTest, OddRecordContentDrawsOrSkipsWithoutHarm) {
  // These three settings switch on extra drawing, so that more of the record text is read as
  // numbers.
  st().plot.PlotMode = kPlotPhg;
  st().Perspective = true;
  st().maps.filters.ShowHeadings = true;
  // The records mix letters where digits belong, blank positions, numbers in exponent form such as
  // 9E9, values far out of range, and one made of control bytes with a zero as its table
  // character.
  const std::string odd[] = {
      Rec("N0BAD", "@221200z", "4000.00N", '/', "10500.00W", '>', "abc/xyz"),
      Rec("N0BAD", "@221200z", "4000.00N", '/', "10500.00W", '>', "%%%/%%%"),
      Rec("N0BAD", "@221200z", "        ", '/', "         ", '>', "090/060"),
      Rec("N0BAD", "@221200z", "4000.00N", '\\', "10500.00W", 'l', "999/999 {999999"),
      Rec("N0BAD", "@221200z", "4000.00N", '\\', "10500.00W", 'l', "6991999  {9e39"),
      Rec("N0BAD", "@221200z", "4000.00N", '/', "10500.00W", '@', "090999/TD>999&999"),
      Rec("N0BAD", "@221200z", "4000.00N", '/', "10500.00W", '\\', "090/060 999/999DFS9999"),
      Rec("N0BAD", "@221200z", "4000.00N", '/', "10500.00W", '\\', "090/060/270/9E9"),
      Rec("N0BAD", "@221200z", "4000.00N", '/', "10500.00W", '>', "9E9/9E9"),
      Rec("N0BAD", "@221200z", "4000.00N", '/', "10500.00W", '>', "9E9193E9"),
      Rec("N0BAD", "@221200z", "8959.99N", '/', "10500.00W", '>', "045/9E9"),
      Rec("N0BAD", "@221200z", "4000.00N", '\\', "10500.00W", 'l', "9E9/9E9{9E9"),
      Rec("N0BAD", "@221200z", "4000.00N", '/', "10500.00W", '>', "/A=999999999 PHG9999"),
      Rec("N0BAD", "@221200z", "9999.99N", '/', "99999.99E", '>', "1e3/1e9"),
      Rec("N0BAD", "\x01\x02\x03", "\xff\xfe", '\0', "", '\x7f', std::string(60, '{')),
  };
  for (const std::string& rec : odd) {
    for (bool perspective : {false, true}) {
      st().Perspective = perspective;
      Put(1, rec);
      // Draw works on the record as stored; PlotLine then sends the same text through the whole
      // report path, where the slot already holds it.
      Draw(1);
      PlotLine(st(), rec, 1);
    }
  }
  st().plot.PlotMode = kPlotDfHeard;
  for (const std::string& rec : odd) {
    Put(1, rec);
    // Called directly because Draw passes 0 for the second and fifth arguments.
    DrwUnit(st(), 1, 1, JustFilter{}, 9, kDrawNormal);
  }
  // Reaching this line is the result; what was drawn is not checked.
  SUCCEED();
}

}  // namespace
}  // namespace kivu::testing
