#pragma once
// A station on the TNC emulator, as the TNC initialisation leaves it (own
// call, path, converse mode), with its beacons held back so that only what a
// test sends goes on the air; the emulator's transcript shows the packets.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kivu/station/tnc_mode.h"
#include "tests/kivu/station_fixture.h"

namespace kivu::testing {

class TncStationTest : public StationTest {
 protected:
  explicit TncStationTest(std::int64_t start = kNoon) : StationTest(start) {
    st().tables.PosList[0].assign("N0CALL    @221200z3944.50N/10459.20W>Home QTH");
    st().tables.LatestList[0].assign("N0CALL    120000 >221200zOn the air");
    st().stamps.ZuluStamp = "221200z";
    std::ofstream(dir() / "replay.txt") << "";
    std::string error;
    devices().ports[0] = platform::OpenSerialPort(
        "sim:" + (dir() / "replay.txt").string() + "?tx=" + (dir() / "tx.log").string(), 4800, devices().clock,
        &error);
    EXPECT_TRUE(devices().ports[0]) << error;
    TncCommandMode(st());
    TncConverse(st());
    st().tx.NextStatusTime = 1e6f;
    st().tx.NextPositTime = 1e6f;
  }
  float now() { return devices().clock.timer(); }
  // The emulator's whole transcript (the port is closed).
  std::string Transcript() {
    devices().ports[0].reset();
    std::stringstream text;
    text << std::ifstream(dir() / "tx.log").rdbuf();
    return text.str();
  }
  // The packets the emulator put on the air, header and all (the port is closed).
  std::vector<std::string> Sent() {
    std::istringstream transcript(Transcript());
    std::vector<std::string> packets;
    for (std::string line; std::getline(transcript, line);) {
      const std::size_t tx = line.find(" TX ");
      if (tx != std::string::npos) packets.push_back(line.substr(tx + 4));
    }
    return packets;
  }
};

}  // namespace kivu::testing
