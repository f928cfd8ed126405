// DX-cluster mode at the station beyond the monitor logs: the NWS import of
// the WX menu into the P-list's weather stations, the prefix overlay, and
// the traffic page while spots come in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kivu/model/station.h"
#include "kivu/ui/nws_dialog.h"
#include "kivu/ui/dx_prefix_overlay.h"
#include "kivu/ui/list_pages.h"
#include "kivu/station/geometry.h"
#include "shared/text/basic.h"
#include "tests/kivu/link/decode_harness.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

class NwsImportTest : public testing::StationTest {
 protected:
  // Binary mode keeps the "\r\n" and the odd bytes as given. The stream is a temporary, closed at
  // the end of the statement, so the file is complete before an import reads it.
  void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(dir() / name, std::ios::binary) << text;
  }
  // AddPos gives the slot for the nine-column call, then the whole record is laid over it; the
  // call must therefore be padded to nine columns.
  void AddRecord(const std::string& record) {
    const int slot = AddPos(st().tables, record.substr(0, 9), st().PendingSlot, st().Hooked);
    st().tables.PosList[static_cast<std::size_t>(slot)].assign(record);
  }
  std::string Row(int row) { return screen().text_row(row); }
};

// Two stations have a line in the file, K1ABC has none and must stay as it was, and the line
// without slashes must not stop the import.
TEST_F(NwsImportTest, UpdatesTheWeatherStationsOfThePList) {
  AddRecord("K1ABC     @221200z4221.00N/07103.00W-home");
  AddRecord("KBOS      @221200z4222.00N/07100.00WW");
  AddRecord("KORH      @221200z4216.00N/07152.00WW");
  st().tables.LatestList[1].assign("KBOS      221200 old status");
  st().tables.LatestCount = 1;
  WriteFile("NWSDATA.TXT",
            "KBOS SA1451 CLR/023/015/2210/015 Boston Logan\r\n"
            "KORH SA1452 OVC/131/015/2210/015 Worcester\r\n"
            "garbage \x01\x02\xff no slashes\r\n");
  // Enter alone takes the file name the prompt offers, NWSDATA.TXT. Keys are queued first because
  // ImportNws asks and finishes within the one call.
  type("\r");
  ImportNws(st());
  const StationTables& t = st().tables;
  const int bos = FindPos(t, "KBOS");
  const int orh = FindPos(t, "KORH");
  // The day 22 and the position stay; SA1451 supplies the time. 2210 becomes the wind 220/010 and
  // 023 becomes t023.
  EXPECT_EQ(t.PosList[bos].trimmed(), "KBOS      @221451z4222.00N/07100.00WW220/010/t023d015b0150/NWS data");
  // Worcester has 131 where Boston has 023. Its time is still brought up to 1452, but the weather
  // text is replaced by the garbled notice.
  EXPECT_EQ(t.PosList[orh].cols(14, 17), "1452");
  EXPECT_EQ(t.PosList[orh].cols(38, 54), "NWS Wx garbled...");
  EXPECT_EQ(t.PosList[FindPos(t, "K1ABC")].trimmed(), "K1ABC     @221200z4221.00N/07103.00W-home");
  // Columns 1-20 of the old status line are kept, and the new time and report overwrite it from
  // column 21 on, cutting "old status" after "old".
  EXPECT_EQ(t.LatestList[1].trimmed(), "KBOS      221200 old1451t SACLR/023/015/2210/015 Boston Logan");
  EXPECT_NE(Row(st().screen.Lines - 1).find("NWS done."), std::string::npos);
}

TEST_F(NwsImportTest, AMissingFileChangesNothing) {
  AddRecord("KBOS      @221200z4222.00N/07100.00WW");
  const std::string before = st().tables.PosList[1].text();
  type("NOFILE.TXT\r");
  ImportNws(st());
  EXPECT_EQ(st().tables.PosList[1].text(), before);
  // Without the closing message the import is known to have stopped early, not to have run through
  // and found nothing.
  EXPECT_EQ(Row(st().screen.Lines - 1).find("NWS done."), std::string::npos);
}

TEST_F(NwsImportTest, ThePrefixOverlayPrintsPrefixesAtTheirPoints) {
  std::filesystem::create_directories(dir() / "SYSTEM");
  std::ofstream(dir() / "SYSTEM" / "DXcalls.dat", std::ios::binary)
      << "\"G  \",52,1\r\n\"JA1\",36,-140\r\n\"END\",0,0\r\n";
  // The view is centred on the point of "G", with a range of 2000. JA1 at longitude -140, east
  // being negative, lies far outside it. The projection is computed again after the view changes,
  // so that the overlay places its points by the new view.
  st().view = {52, 1, 2000};
  ComputeProjection(st());
  ShowDxPrefixes(st());
  bool found = false;
  for (int row = 1; row <= st().screen.Lines; ++row) found = found || Row(row).find("G") != std::string::npos;
  EXPECT_TRUE(found);
  for (int row = 1; row <= st().screen.Lines; ++row) EXPECT_EQ(Row(row).find("JA1"), std::string::npos);
}

class DxTrafficPageTest : public testing::DecodeStationTest {
 protected:
  // Both settings are in place before a test body runs, so the page and the received spots meet
  // cluster mode from the start.
  DxTrafficPageTest() {
    st().settings.DxClusterMode = true;
    st().settings.OtherFilter = false;
  }
  std::string Row(int row) { return screen().text_row(row); }
};

// Each spot placed while "ALL" shows is printed on the page's next row and
// the page printed again below its header: spots that follow each other
// stand on rows that follow each other, none over the one before.
TEST_F(DxTrafficPageTest, PlacedSpotsFollowEachOtherOnTheTrafficPage) {
  ShowTrafficPage(st(), -1);
  // The header is saved before any spot arrives, to show later that printing the page again leaves
  // it alone.
  const std::string header = Row(2);
  const std::string spots[] = {
      "DX de DL1AA:      7010.0  G4ABC        JO01 via long path             1234Z",
      "DX de DL1AA:      7012.0  G3XYZ        IO91wm strong                  1234Z",
      "DX de K1TTT:     28025.0  VE3XYZ       FN03 ten metres open           1235Z",
  };
  for (const std::string& spot : spots) Receive("DXNODE>K1USR:" + spot);
  // A spot that was not placed ends the test here, before the row checks could report misleading
  // differences.
  ASSERT_EQ(st().tables.TrafficCount, 3);
  // The three spots belong on rows 7, 8 and 9 without the "DXNODE>K1USR:" they came in with; row
  // 10 must still be blank.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(textutil::Rtrim(Row(7 + k)), spots[k]) << "row " << 7 + k;
  EXPECT_EQ(textutil::Rtrim(Row(10)), "");
  // After three spots this stands at 4, one more than TrafficCount.
  EXPECT_EQ(st().lists.TrafficPageLast, 4);
  EXPECT_EQ(Row(2), header);
  EXPECT_EQ(st().screen.CurrentPage, Page::kTraffic);
}

}  // namespace
}  // namespace kivu
