// A run of DX-cluster traffic through the decision of each line, applied to
// a small stand-in for the station's tables, as the station applies it.
#include "kivu/decode/dx_cluster_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace kivu::dx {
namespace {

// The entries stand in ascending order, and a key takes the last entry that is not above it: "JA1"
// falls on "JA ", since "JB " is already beyond it. The "#:" row with the point 0,0 closes the "#"
// group, so a key between it and "JA ", such as "1A0", gets no position.
const DxPrefixTable& Prefixes() {
  static const DxPrefixTable table =
      ReadDxPrefixTable("\"#1,\",42,72\r\n\"#:\",0,0\r\n\"JA \",36,-140\r\n\"JB \",36,-140\r\n\"END\",36,-140\r\n");
  return table;
}

struct Tables {
  // Slot 0 stays unused: Apply raises the count before it stores a line, so the lines lie in slots
  // 1 to traffic_count.
  std::array<textutil::Record<80>, 96> traffic{};
  int traffic_count = 0;
  // Empty until a user line is heard, and "xxxx" once that user has been placed.
  std::string pending_user;
  std::set<std::string> users;         // LatestList entries made "DXcluster user"
  std::vector<std::string> stations;   // PosList calls
  std::vector<std::string> plots;
  std::vector<std::string> printed;
  std::set<std::string> mail;          // MailRing keeps each message once
  std::vector<std::string> morse;
  int loads = 0;                       // prefix table loads asked
  DxBandFilter filter = DxBandFilter::kAll;
  bool cw = false;

  // Builds the input from the tables as the earlier lines left them and applies the outcome before
  // it returns. That order lets a later line be recognised as a repeat, or find the user an
  // earlier line named.
  void Hear(const std::string& destination, const std::string& info) {
    ClusterLineInput in;
    in.info = info;
    in.destination = destination;
    in.pending_user = pending_user;
    in.traffic_log = traffic;
    in.traffic_count = traffic_count;
    in.band_filter = filter;
    in.cw_enabled = cw;
    in.cw_dx_freq = true;
    // Handed over as a function, so that loads counts the requests and a test can show that a line
    // never needed the table.
    in.prefixes = [this]() -> const DxPrefixTable& {
      ++loads;
      return Prefixes();
    };
    // Draws of 0.5 leave a position found by prefix on its reference point, which keeps the
    // expected texts fixed.
    in.draw_spread = [] { return SpreadDraws{0.5f, 0.5f}; };
    Apply(DecodeClusterLine(in));
  }

  void Apply(const ClusterLineOutcome& out) {
    // text_at counts from 1, hence the minus one. For "To ALL de K1TTT: ..." it is 16, the colon,
    // so the stored text begins with ": ".
    if (out.mail) mail.insert(out.mail->sender + "|" + out.mail->addressee + "|" + out.mail->info.substr(out.mail->text_at - 1));
    if (out.pending_user) pending_user = *out.pending_user;
    if (!out.register_user.empty()) users.insert(out.register_user);
    if (out.print_spot) printed.push_back(out.info);
    if (!out.station_call.empty() && std::find(stations.begin(), stations.end(), out.station_call) == stations.end())
      stations.push_back(out.station_call);
    if (!out.morse.empty()) morse.push_back(out.morse);
    if (out.log_info) traffic[static_cast<std::size_t>(++traffic_count)].assign(out.info);
    if (!out.plot_line.empty()) plots.push_back(out.plot_line);
  }
};

// Counted from 1, the frequency ends at position 24, the call starts at 27 and the comment at 40;
// the fields are read by position, so the blanks matter.
constexpr const char* kSpot = "DX de W3LPL:     14025.0  JA1XYZ       CQ up 2                        1530Z";

// The second and third copies match the line already in the traffic log. They add nothing to the
// tables but their destination, which is registered as a user even for a repeat.
TEST(DxClusterLine, OneSpotHeardOnItsWayToThreeUsers) {
  Tables t;
  for (const char* user : {"K1ABC", "W2XYZ", "N3QQ"}) t.Hear(user, kSpot);
  EXPECT_EQ(t.traffic_count, 1);
  EXPECT_EQ(t.traffic[1].trimmed(), "DX de W3LPL:     14025.0  JA1XYZ       CQ up 2                        1530Z");
  EXPECT_EQ(t.printed.size(), 1u);
  EXPECT_EQ(t.stations, std::vector<std::string>{"JA1XYZ   "});
  // Call in columns 1 to 10, source in 11 to 18, position in 19 to 36, symbol "c" in 37, then the
  // comment.
  EXPECT_EQ(t.plots, std::vector<std::string>{"JA1XYZ    *ByCall/3600   N/14000   EcCQ up 2                        1530Z"});
  EXPECT_EQ(t.users, (std::set<std::string>{"K1ABC    ", "W2XYZ    ", "N3QQ     "}));
}

TEST(DxClusterLine, BandFiltersLogEverySpotAndPlaceOnlyThoseThatPass) {
  const std::string two_metres = "DX de W3LPL:    144300.0  W1XYZ        FN42 tropo";
  const std::string ten_metres = "DX de W3LPL:     28495.0  W1ABC        10m open";
  for (DxBandFilter filter : {DxBandFilter::kAll, DxBandFilter::kHf, DxBandFilter::kVhf}) {
    // Fresh tables for each filter; with the old log kept, the same three spots would count as
    // repeats.
    Tables t;
    t.filter = filter;
    t.Hear("K1ABC", two_metres);
    t.Hear("K1ABC", ten_metres);
    t.Hear("K1ABC", kSpot);
    EXPECT_EQ(t.traffic_count, 3);
    std::vector<std::string> placed;
    for (const std::string& plot : t.plots) placed.push_back(plot.substr(0, 9));
    // In the order heard. The 28 MHz spot passes both filters, the 144 MHz one fails kHf and the
    // 14 MHz one fails kVhf, yet all three are logged.
    const std::vector<std::string> expected =
        filter == DxBandFilter::kAll  ? std::vector<std::string>{"W1XYZ    ", "W1ABC    ", "JA1XYZ   "}
        : filter == DxBandFilter::kHf ? std::vector<std::string>{"W1ABC    ", "JA1XYZ   "}
                                      : std::vector<std::string>{"W1XYZ    ", "W1ABC    "};
    EXPECT_EQ(placed, expected) << "filter " << static_cast<int>(filter);
    EXPECT_EQ(t.stations, expected);
    EXPECT_EQ(t.printed.size(), expected.size());
  }
}

TEST(DxClusterLine, ALocatorSpotIsPlacedInItsSquareWithoutThePrefixTable) {
  Tables t;
  t.cw = true;
  t.Hear("K1ABC", "DX de W3LPL:    144300.0  K1ABC        FN42ab tropo");
  ASSERT_EQ(t.plots.size(), 1u);
  // The locator fills the source column in brackets, and the symbol is "G" where a plain prefix
  // spot has "c".
  EXPECT_EQ(t.plots[0], "K1ABC     [FN42ab]4203.4 N/07157.7 WGFN42ab tropo");
  EXPECT_EQ(t.loads, 0);
  // A spot placed by locator is announced by its four-character square alone, although Hear asks
  // for the frequency too.
  EXPECT_EQ(t.morse, std::vector<std::string>{"FN42"});
}

TEST(DxClusterLine, APrefixSpotIsAnnouncedInMorseWithItsFrequency) {
  Tables t;
  t.cw = true;
  t.Hear("K1ABC", kSpot);
  EXPECT_EQ(t.morse, std::vector<std::string>{"JA1XYZ AT 14025"});
  EXPECT_EQ(t.loads, 1);
}

TEST(DxClusterLine, AnUnknownPrefixRegistersTheStationWithoutAPosition) {
  Tables t;
  // The key "1A0" sorts after "#:" and before "JA ", so it falls on the 0,0 row: no plot, but the
  // station and the log entry remain.
  t.Hear("K1ABC", "DX de W3LPL:     14025.0  1A0KM        CQ");
  EXPECT_EQ(t.stations, std::vector<std::string>{"1A0KM    "});
  EXPECT_TRUE(t.plots.empty());
  EXPECT_EQ(t.traffic_count, 1);
}

TEST(DxClusterLine, AnAnnouncementIsMailAndTrafficOnce) {
  Tables t;
  t.Hear("K1ABC", "To ALL de K1TTT: contest this weekend\a");
  t.Hear("W2XYZ", "To ALL de K1TTT: contest this weekend\a");
  EXPECT_EQ(t.mail, std::set<std::string>{"K1TTT    |To ALL|: contest this weekend"});
  // The mail set would hide a second copy by itself; the traffic count is what shows the repeat
  // was recognised.
  EXPECT_EQ(t.traffic_count, 1);
  EXPECT_TRUE(t.printed.empty());
  EXPECT_TRUE(t.stations.empty());
}

TEST(DxClusterLine, WeatherAndWwvNotesAreLoggedOnly) {
  Tables t;
  t.Hear("K1ABC", "WWV de W0MU <18>:   SFI=142, A=8, K=2");
  // The text before the blanks is 23 characters long, so "tail" starts at 114, far beyond the cut.
  t.Hear("K1ABC", "WX de K1TTT: light snow" + std::string(90, ' ') + "tail");
  EXPECT_EQ(t.traffic_count, 2);
  EXPECT_EQ(t.traffic[2].trimmed(), "WX de K1TTT: light snow");  // cut to 75, trailing blanks off
  EXPECT_TRUE(t.plots.empty());
}

TEST(DxClusterLine, AUserPlacedByALocationLineAndOnlyOnce) {
  Tables t;
  t.Hear("K1ABC", "Location     : 42 21 N  71 03 W");  // no user yet: ignored
  EXPECT_TRUE(t.plots.empty());
  t.Hear("K1ABC", "User         : W1AW");
  EXPECT_EQ(t.pending_user, "W1AW");
  t.Hear("K1ABC", "Location     : 41 43 N  72 43 W");
  t.Hear("K1ABC", "Location     : 42 21 N  71 03 W");  // the user has been placed
  EXPECT_EQ(t.plots, std::vector<std::string>{"W1AW      *DXbase/4143.  N/07243.  W? From Cluster Database"});
  EXPECT_EQ(t.stations, std::vector<std::string>{"W1AW     "});
  // Placing the user puts "xxxx" here, which is why the second location line plots nothing.
  EXPECT_EQ(t.pending_user, "xxxx");
  EXPECT_EQ(t.traffic_count, 0);  // station data is not traffic
}

TEST(DxClusterLine, OtherLinesOnlyMeetTheTalkRule) {
  Tables t;
  t.Hear("K1ABC", "K1ABC de W3LPL: are you there?");
  t.Hear("K1ABC", "Hello K1ABC, this is the node");
  EXPECT_EQ(t.mail, std::set<std::string>{"W3LPL    |K1ABC|: are you there?"});
  EXPECT_EQ(t.traffic_count, 0);
  // The destination is registered for broadcasts such as spots, but not for these lines.
  EXPECT_TRUE(t.users.empty());
}

// On the traffic page the row is the second argument plus 6: 4 gives 10 and 17 gives 23. A result
// off the usable rows, or another page, gives the line count less 2: 23 of 25 and 41 of 43.
TEST(DxClusterLine, WhereAPrintedSpotGoes) {
  EXPECT_EQ(SpotPrintRow(true, 4, 25).row, 10);    // under the traffic page's last line
  EXPECT_FALSE(SpotPrintRow(true, 4, 25).box);
  EXPECT_EQ(SpotPrintRow(true, 17, 25).row, 23);   // the last row it may take: boxed
  EXPECT_TRUE(SpotPrintRow(true, 17, 25).box);
  EXPECT_EQ(SpotPrintRow(true, 18, 25).row, 23);   // beyond: the bottom rows, boxed as row 23
  EXPECT_EQ(SpotPrintRow(true, 18, 43).row, 41);   // 43 lines: row 41, no box
  EXPECT_FALSE(SpotPrintRow(true, 18, 43).box);
  EXPECT_EQ(SpotPrintRow(false, 4, 25).row, 23);   // another page
  EXPECT_EQ(SpotPrintRow(true, -7, 25).row, 23);   // a row above the screen
}

}  // namespace
}  // namespace kivu::dx
