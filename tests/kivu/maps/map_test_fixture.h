#pragma once
// A station with a map directory the test writes: map files in "MAPS\" and a
// map list in "MAPLISTS\".
#include <string>
#include <vector>

#include "shared/mapfile/map_file.h"
#include "tests/kivu/station_fixture.h"

namespace kivu::testing {

class MapStationTest : public StationTest {
 protected:
  MapStationTest() {
    std::filesystem::create_directories(dir() / "MAPS");
    std::filesystem::create_directories(dir() / "MAPLISTS");
  }
  void WriteFile(const std::string& dos_name, const std::string& text) {
    ASSERT_EQ(devices().files->write_file(dos_name, text), 0);
  }
  // A map list with a default view of 39.7 N 105 W, range 300, and the entries given.
  void WriteList(const std::vector<std::string>& entries) {
    std::string text = " 39.7, lat\r\n 105, lon\r\n 300, range\r\n 0, x\r\n* BEGIN *\r\n";
    for (const std::string& e : entries) text += e + "\r\n";
    WriteFile("MAPLISTS\\MAPLIST.USA", text);
  }
  // A normal-encoding map with origin (40, 106), 100 dots per degree and the
  // given point section lines (ending marker included) and label lines.
  void WriteMapFile(const std::string& name, const std::vector<std::string>& points,
                    const std::vector<std::string>& labels = {}) {
    std::string text = " 40 ,\r\n 106 ,\r\n 100 ,\r\n 39.5 ,\r\n 105 ,\r\n 64 ,\r\n 1 ,\r\nASCII\r\n";
    for (const std::string& p : points) text += p + "\r\n";
    for (const std::string& l : labels) text += l + "\r\n";
    WriteFile("MAPS\\" + name + ".MAP", text);
  }
};

}  // namespace kivu::testing
