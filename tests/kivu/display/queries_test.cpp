/*
 * Types answers into the query dialogue and the filters menu and checks what they leave in the
 * station's state. Ask runs one dialogue and returns the queued text: an area query round the
 * cursor for a radius, or a message to one station for a call sign. The menu tests follow the
 * settings that a key switches along with its own. The last test also moves the clock and runs
 * PeriodicPass, since that pass is what brings the grey-out back.
 */
#include "kivu/ui/queries.h"

#include <gtest/gtest.h>

#include <string>

#include "kivu/app/periodic_pass.h"
#include "kivu/model/station.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

class QueriesTest : public testing::StationTest {
 protected:
  QueriesTest() {
    // Longitudes are kept with west as positive, so 104.99 goes out as -104.99.
    st().CursorLat = 39.74f;
    st().CursorLon = 104.99f;
  }
  std::string Ask(const std::string& keys) {
    type(keys);
    QueryDialogue(st());
    // The count is 1 after every dialogue, also when a test asks several times, so a new query
    // sets it instead of adding to it.
    EXPECT_EQ(st().tx.QuerySends, 1);
    return st().tx.QueuedQuery;
  }
};

TEST_F(QueriesTest, RadiusAnswersQueueAnAreaQuery) {
  const struct {
    const char* keys;
    int hf;
    const char* text;
  } cases[] = {
      {"\r", 0, "?KIVU? 39.74,-104.99, 64"},
      {"\r", -1, "?KIVU? 39.74,-104.99, 4096"},
      {"5\r", 0, "?KIVU? 39.74,-104.99, 5"},
      {"50\r", 0, "?KIVU? 39.74,-104.99, 50"},
      {"300\r", 0, "?KIVU? 39.74,-104.99, 300"},
  };
  for (const auto& c : cases) {
    st().settings.HfBand = c.hf;
    EXPECT_EQ(Ask(c.keys), c.text) << c.keys;
  }
}

TEST_F(QueriesTest, EastLongitudeIsPaddedBeforeCutting) {
  st().CursorLat = -33.9f;
  st().CursorLon = -18.f;  // 18 degrees east
  EXPECT_EQ(Ask("\r"), "?KIVU?-33.9, 18  , 64");
}

// A directed query is a message to the station: in today's form by
// default, in the old one (without the leading ":") when the station keeps it.
TEST_F(QueriesTest, CallSignAnswersQueueADirectedQuery) {
  // The call is padded to nine characters before the colon, which N0CALL-10 fills exactly. The
  // answer 05 is taken as a call, although 5 and 50 are radii. Enter at the second question gives
  // the same query as A.
  const struct {
    const char* keys;
    const char* old_form;
  } cases[] = {
      {"w1aw\rP", "W1AW     :?KIVUP"},
      {"W1AW\rS", "W1AW     :?KIVUS"},
      {"W1AW\rA", "W1AW     :?KIVU?"},
      {"W1AW\r\r", "W1AW     :?KIVU?"},
      {"05\rD", "05       :?KIVUD"},
      {"N0CALL-10\rM", "N0CALL-10:?KIVUM"},
  };
  for (const MessageForm form : {MessageForm::kNew, MessageForm::kOld}) {
    st().settings.MsgForm = form;
    for (const auto& c : cases) {
      EXPECT_EQ(Ask(c.keys), (form == MessageForm::kNew ? ":" : "") + std::string(c.old_form)) << c.keys;
    }
  }
}

TEST_F(QueriesTest, HeardOtherCarriesTheTargetAfterABlank) {
  EXPECT_EQ(Ask("W1AW\rHk1abc\r"), ":W1AW     :?KIVUH K1ABC");
}

TEST_F(QueriesTest, EachQueryIsCountedInTheCurrentHour) {
  st().tables.HeardHours[kHeardQuerySlot].setCol(1, ' ');
  Ask("\r");
  Ask("W1AW\rP");
  // The hour's count is kept as a character with the blank as zero, so two queries make blank + 2.
  EXPECT_EQ(st().tables.HeardHours[kHeardQuerySlot].col(1), ' ' + 2);
}

TEST_F(QueriesTest, OtherFilterSideEffects) {
  st().settings.Logging = true;
  st().settings.OtherFilter = true;
  type("O");
  FiltersMenu(st());
  EXPECT_FALSE(st().settings.OtherFilter);
  EXPECT_FALSE(st().settings.Logging) << "switching Other off stops logging";
  // Switching Other on has a side effect of its own, on the cluster mode, so that is set before
  // the second key.
  st().settings.DxClusterMode = true;
  type("O");
  FiltersMenu(st());
  EXPECT_TRUE(st().settings.OtherFilter);
  EXPECT_FALSE(st().settings.DxClusterMode);
}

TEST_F(QueriesTest, JunkWarnsWhenSwitchedOn) {
  type("J");
  FiltersMenu(st());
  EXPECT_TRUE(st().settings.JunkFilter);
  EXPECT_NE(screen().text_row(st().screen.Lines).find("The JUNK filter will slow packet processing."),
            std::string::npos);
}

TEST_F(QueriesTest, DxBandChoice) {
  const struct {
    const char* keys;
    int band;
  } cases[] = {{"Xh\r", 1}, {"XV\r", 2}, {"XALL\r", 0}, {"X\r", 0}};
  for (const auto& c : cases) {
    // A band that no answer stands for shows that ALL and an empty answer really write 0.
    st().settings.DxBandFilter = 7;
    type(c.keys);
    FiltersMenu(st());
    EXPECT_EQ(st().settings.DxBandFilter, c.band) << c.keys;
  }
}

TEST_F(QueriesTest, FinePositionFilterAndUnknownKeys) {
  type("P");
  FiltersMenu(st());
  EXPECT_TRUE(st().plot.FinePositionFilter);
  // The whole settings record is compared, so an unknown key may not change any field of it.
  const Settings before = st().settings;
  type("Z");
  FiltersMenu(st());
  EXPECT_EQ(st().settings, before);
}

TEST_F(QueriesTest, GreyOutComesBackAfter9999Seconds) {
  type("F");
  FiltersMenu(st());
  ASSERT_FALSE(st().periodic.GreyOut);
  // The first pass runs at 9000 seconds, short of 9999, and the second at 10000, just past it.
  devices().sleep(9000);
  PeriodicPass(st());
  EXPECT_FALSE(st().periodic.GreyOut);
  devices().sleep(1000);
  PeriodicPass(st());
  EXPECT_TRUE(st().periodic.GreyOut);
}

}  // namespace
}  // namespace kivu
