// Bytes from outside the station (a unit on a serial port, a node, another
// station) written to the station's files: a line end or NUL among them never
// splits or cuts a record line.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kivu/decode/gps_output.h"
#include "kivu/model/station.h"
#include "kivu/station/decode_line.h"
#include "kivu/station/gps_input.h"
#include "shared/text/safe_text.h"
#include "tests/kivu/link/scripted_port.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

constexpr const char* kOwnRecord = "N0CALL    @221200z3944.50N/10459.20W-KIVU demo station";

class HostileInputTest : public testing::StationTest {
 protected:
  HostileInputTest() {
    st().tables.PosList[0].assign(kOwnRecord);
    st().stamps.ZuluStamp = "221900z";
  }
  void GpsPortSends(const std::string& bytes) {
    st().settings.AuxGps = true;
    st().settings.AuxPortName = "COM2:";
    devices().ports[1] = std::make_unique<testing::ScriptedPort>(
        devices().clock, std::vector<testing::ScriptedPort::Chunk>{{0, bytes}});
  }
  std::vector<std::string> FileLines(const std::string& dos_name) {
    std::vector<std::string> lines;
    EXPECT_EQ(devices().files->read_lines(dos_name, &lines), 0) << dos_name;
    return lines;
  }
};

// A fix sentence from the GPS with a line feed or a NUL inside it (its
// checksum counts them): the NMEA log keeps it as one line, those bytes blanked.
TEST_F(HostileInputTest, AGpsSentenceWithALineEndInsideIsOneLineOfTheNmeaLog) {
  std::filesystem::create_directories(dir() / "LOGS");
  st().NmeaLog = true;
  st().NmeaLogName = "logs\\NMEA1200.22";
  const std::string gga = "GPGGA,190000.00,3945.4100,N,10459.7900,W,1,08,0.9,37.6,M,0.0,M,\nX,";
  const std::string gga_nul = "GPGGA,190100.00,3945.4100,N,10459.7900,W,1,08,0.9,37.6,M,0.0,M," + std::string(1, '\0') + ",";
  GpsPortSends(NmeaLine(gga) + NmeaLine("GPVTG,333.4,T,,M,060.0,N,111.1,K,A") + NmeaLine(gga_nul) +
               NmeaLine("GPVTG,333.4,T,,M,060.0,N,111.1,K,A"));
  ReadGpsPort(st());
  ReadGpsPort(st());
  std::string log;
  ASSERT_EQ(devices().files->read_file(st().NmeaLogName, &log), 0);
  std::string blanked = NmeaLine(gga);
  blanked = blanked.substr(0, blanked.size() - 2);
  blanked[blanked.find('\n')] = ' ';
  EXPECT_NE(log.find("\r\n" + blanked + "\r\n"), std::string::npos) << log;
  EXPECT_EQ(log.find('\0'), std::string::npos);
  for (std::size_t at = log.find('\n'); at != std::string::npos; at = log.find('\n', at + 1))
    EXPECT_EQ(log[at - 1], '\r') << "a line feed of its own at " << at << " in\n" << log;
}

// A line of the DX-cluster node's message list is stored in DigiList as it
// came, before the packet's control characters are blanked: a Ctrl-C or a
// bell from the node (or a station relaying it) is kept out of the table.
TEST_F(HostileInputTest, ANodeMessageListLineKeepsNoControlCharacterInTheTable) {
  st().settings.DxClusterMode = true;
  st().settings.OtherFilter = false;
  //                 "  " at 23-24, "-" at 37 and "Z " at 46-47 of the information field.
  const std::string info = "1234    120 ALL         K1ABC     22-Dec 1530Z Rules\x03\a\x7f of\x9b the test";
  DecodeLine(st(), "GB7DXC>K1ABC:" + info);
  ASSERT_GE(st().tables.DigiCount, 1);
  const std::string stored = st().tables.DigiList[1].trimmed();
  EXPECT_EQ(stored.substr(0, 45), info.substr(0, 45));
  EXPECT_FALSE(textutil::HasControl(stored)) << stored;
  EXPECT_EQ(stored.size(), info.size());  // the columns stay
}

// A node's broadcast registers the user it is addressed to in the L-list; the
// destination is read from the header before the packet's control characters
// are blanked, and one that holds them is no user's call.
TEST_F(HostileInputTest, ABroadcastToADestinationOfControlCharactersRegistersNoUser) {
  st().settings.DxClusterMode = true;
  st().settings.OtherFilter = false;
  const std::string spot = ":DX de W3LPL:     14025.0  ZS6ABC       loud on long path              1234Z";
  DecodeLine(st(), "DXNODE>K1\x02US\x03" + spot);
  DecodeLine(st(), "DXNODE>K2USR" + spot);
  const StationTables& t = st().tables;
  for (int i = 0; i <= t.LatestCount; ++i)
    EXPECT_FALSE(textutil::HasControl(t.LatestList[static_cast<std::size_t>(i)].view())) << i;
  EXPECT_GE(FindLatest(t, "K2USR"), 1);  // a user of a plain call is registered as before
}

}  // namespace
}  // namespace kivu
