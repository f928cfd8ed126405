/*
 * Checks how stored telemetry reports become rows of the telemetry page.
 * CollectTelemetryDefinitions gathers names, units, equations and title from the station tables,
 * falling back on defaults, and TelemetryRow applies them to one stored line. The page tests fill
 * the tables through Ring(), AddTraffic() or Decode() and then read the screen.
 */
#include "kivu/ui/telemetry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "kivu/model/station.h"
#include "tests/kivu/link/decode_harness.h"

namespace kivu {
namespace {

// A stored line has the call, day and time, then the report. The row shows only the hours and
// minutes, 1200 out of 221200, and drops leading zeros, so 045 becomes 45.
constexpr const char* kReport = "KB1TLM    221200 T#005,123,045,200,007,255,10100000";

TEST(TelemetryRowTest, TheDefaultsShowRawValuesUnderBatteryInTenthsOfVolts) {
  const TelemetryDefinitions defs = CollectTelemetryDefinitions(StationTables{});
  EXPECT_EQ(defs.names[0], "Battery");
  EXPECT_EQ(defs.units[0], ".1volts");
  EXPECT_EQ(defs.title, "the KIVU Tok-Encoder");
  EXPECT_EQ(TelemetryRow(kReport, defs),
            "KB1TLM 005 1200 123     45     200   7     255        ...      ... ... .........");
}

struct RowCase {
  std::string line;
  std::string row;  // "" for a line that is not listed
};

class TelemetryRowCases : public ::testing::TestWithParam<RowCase> {};

TEST_P(TelemetryRowCases, OnlyWellFormedReportsAreListed) {
  TelemetryDefinitions defs = CollectTelemetryDefinitions(StationTables{});
  const std::string row = TelemetryRow(GetParam().line, defs);
  // Only the beginning is compared, so a case may leave out the row's tail. An empty expectation
  // would match any row, hence the separate check below.
  EXPECT_EQ(row.substr(0, GetParam().row.size()), GetParam().row) << GetParam().line;
  if (GetParam().row.empty()) {
    EXPECT_EQ(row, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Telemetry, TelemetryRowCases,
    ::testing::Values(RowCase{"KB1TLM    221200 T#0005,123,045,200,007,255,10100000", ""},  // 4-character serial
                      RowCase{"KB1TLM    221200 >T#005,1", ""},
                      RowCase{"KB1TLM    221200 T#TOK,001,002", "KB1TLM TOK 1200 1       2          "},
                      RowCase{"KB1TLM    221200 T#005,", "KB1TLM 005 1200" + std::string(33, ' ') + "...   ..."},
                      RowCase{"", ""}));

class TelemetryPageTest : public testing::DecodeStationTest {
 protected:
  void Ring(int slot, const std::string& line) {
    st().tables.MailRing[static_cast<std::size_t>(slot)].assign(line);
    // MailNext follows the slot just written, so several messages should be stored in ascending
    // order.
    st().tables.MailNext = slot;
  }
};

TEST_F(TelemetryPageTest, TheEquationsScaleTheValues) {
  Ring(1, "KB1TLM>KB1T:EQNS.0,0.1,0,0,2,1,1,0,0,0,1,0,0,1,0");
  const TelemetryDefinitions defs = CollectTelemetryDefinitions(st().tables);
  // Each channel takes three factors a, b, c for a*v*v + b*v + c: 123 * 0.1 = 12.3, 45 * 2 + 1 =
  // 91 and 200 * 200 = 40000.
  EXPECT_EQ(TelemetryRow(kReport, defs).substr(16, 34), "12.3    91     40000 7     255    ");
}

TEST_F(TelemetryPageTest, TheOperatorsOwnDefinitionsWin) {
  Ring(3, "KB1TLM>KB1T:PARM.Volts,Loop");
  Ring(4, "KB1TLM>KB1T:BITS.10000000,Heard project{7");
  st().tables.OutMsgCount = 1;
  st().tables.OutMsgs[1] = "To KB1TLM   :PARM.Supply,Temp{3";
  const TelemetryDefinitions defs = CollectTelemetryDefinitions(st().tables);
  EXPECT_EQ(defs.names[0], "Supply");
  EXPECT_EQ(defs.names[1], "Temp");
  // The operator's list replaces the heard one and the default names as a whole, so a name it
  // lacks is empty.
  EXPECT_EQ(defs.names[2], "");
  EXPECT_EQ(defs.active_bits, "10000000");
  EXPECT_EQ(defs.title, "Heard project");
}

TEST_F(TelemetryPageTest, ThePageShowsTheNewestSixteenReports) {
  // With 18 reports and rows 7 to 22, the newest, 018, comes first and 003 last; 001 and 002 drop
  // out.
  for (int i = 1; i <= 18; ++i) {
    char serial[4];
    std::snprintf(serial, sizeof serial, "%03d", i);
    AddTraffic(st(), std::string("KB1TLM    221200 T#") + serial + ",001,002,003,004,005,11111111");
  }
  AddTraffic(st(), "KB9XYZ    221200 >not telemetry");
  ShowTelemetryPage(st());
  EXPECT_EQ(st().screen.CurrentPage, Page::kTelemetry);
  EXPECT_EQ(screen().text_at(2, 3, 40), " KIVU TELEMETRY FOR the KIVU Tok-Encoder");
  EXPECT_EQ(screen().text_at(4, 1, 24), "CALL   SER TIME Battery ");
  EXPECT_EQ(screen().text_at(6, 1, 24), "------ --- ---- ------- ");
  EXPECT_EQ(screen().text_at(7, 1, 10), "KB1TLM 018");
  EXPECT_EQ(screen().text_at(22, 1, 10), "KB1TLM 003");
  EXPECT_EQ(screen().text_at(23, 1, 10), "          ");
}

TEST_F(TelemetryPageTest, ANewReportRefreshesTheShowingPage) {
  // Only the page number is set and nothing is drawn, so the row checked below must come from the
  // decode.
  st().screen.CurrentPage = Page::kTelemetry;
  Decode("KB1TLM>KIVU:T#077,001,002,003,004,005,00000000");
  EXPECT_EQ(screen().text_at(7, 1, 10), "KB1TLM 077");
}

}  // namespace
}  // namespace kivu
