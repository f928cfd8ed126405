// The GPS on port 2 read by the station: the own record follows the fix, a
// wrong checksum moves nothing, Timesync sets only
// the station's clock, and what the station writes to port 2 (waypoints,
// simulated receiver output).
#include "kivu/station/gps_input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kivu/decode/gps_output.h"
#include "kivu/model/station.h"
#include "shared/text/basic.h"
#include "tests/kivu/link/scripted_port.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

// Each test puts bytes on a scripted port 2, or hands DecodeNmea or DecodeArnav a line directly,
// and then checks the station's records, screen, clock or files. A GGA gives position and altitude
// but no course, so its fix waits for a VTG; when none comes, ExpireNmeaPending plots it after a
// delay. The station's clock is simulated: a test moves it forward and then calls
// ExpireNmeaPending itself. Further fixtures cover a position list that shifts while a fix waits,
// and fixes corrected by the own GPS's error at a surveyed spot.
constexpr const char* kGga = "$GPGGA,190000.00,3945.4100,N,10459.7900,W,1,08,0.9,37.6,M,0.0,M,,";
constexpr const char* kVtg = "$GPVTG,333.4,T,,M,060.0,N,111.1,K,A";
constexpr const char* kOwnRecord = "N0CALL    @221200z3944.50N/10459.20W-KIVU demo station";

class GpsPortTest : public testing::StationTest {
 protected:
  GpsPortTest() {
    st().settings.AuxGps = true;
    st().settings.AuxPortName = "COM2:";
    st().tables.PosList[0].assign(kOwnRecord);
    st().stamps.ZuluStamp = "221900z";
  }
  // Index 1 is port 2, and devices() owns the port. The returned reference holds only until the
  // next call of Port, which replaces and destroys the object.
  testing::ScriptedPort& Port(std::vector<testing::ScriptedPort::Chunk> script) {
    auto port = std::make_unique<testing::ScriptedPort>(devices().clock, std::move(script));
    testing::ScriptedPort& ref = *port;
    devices().ports[1] = std::move(port);
    return ref;
  }
  std::string Own() { return st().tables.PosList[0].text(); }
};

TEST_F(GpsPortTest, TheOwnRecordFollowsAFixWithItsCourseAndSpeed) {
  // substr(1) drops the "$", because NmeaLine adds its own along with the checksum and the line
  // end.
  Port({{0, "\n" + NmeaLine(std::string(kGga).substr(1)) + NmeaLine(std::string(kVtg).substr(1))}});
  ReadGpsPort(st());
  // The time comes from ZuluStamp, course 333.4 is cut to 333, and the old comment is pushed
  // behind the new course and speed.
  EXPECT_EQ(Own().substr(0, 62), "N0CALL    @221900z3945.41N/10459.79W-333/060/KIVU/good GGA FIX");
  // 37.6 m from the GGA are 123 ft.
  EXPECT_EQ(Own().substr(62, 9), "/A=000123");
  EXPECT_FLOAT_EQ(st().plot.OwnCourse_deg, 333);
}

TEST_F(GpsPortTest, AWrongChecksumMovesNothing) {
  std::string bad = NmeaLine(std::string(kGga).substr(1));
  // The line ends in two checksum digits, CR and LF, so size() - 3 is the last digit. Swapping it
  // for 0, or for 1 if it was 0, guarantees a mismatch.
  bad[bad.size() - 3] = bad[bad.size() - 3] == '0' ? '1' : '0';
  Port({{0, bad + NmeaLine(std::string(kVtg).substr(1))}});
  ReadGpsPort(st());
  // The VTG after the bad GGA is valid but has no fix to complete, so the record stays as it was,
  // blank-padded to its 80 columns.
  EXPECT_EQ(Own(), std::string(kOwnRecord) + std::string(80 - std::string(kOwnRecord).size(), ' '));
}

TEST_F(GpsPortTest, AFixWithoutItsVtgIsPlottedAfterItsTime) {
  Port({{0, NmeaLine(std::string(kGga).substr(1)) + std::string(40, ' ')}});
  ReadGpsPort(st());
  EXPECT_EQ(Own().substr(18, 18), "3944.50N/10459.20W");  // still waiting for the VTG
  devices().clock.advance(2.4);
  ExpireNmeaPending(st());
  // "GGA/NUL" fills the seven columns where a VTG would have put "333/060".
  EXPECT_EQ(Own().substr(18, 26), "3945.41N/10459.79W-GGA/NUL");
}

// Packets with raw sentences while the list is full: a new station evicts the
// oldest and every slot moves up one while KB2GPS's fix waits for its VTG.
class MovingListTest : public GpsPortTest {
 protected:
  // Slot 0 is the own record, so this loop fills the others and the next AddPos has to evict.
  // KB2GPS goes into slot 5, between KC104 and KC106.
  MovingListTest() {
    for (int i = 1; i < kPListSize; ++i) {
      const std::string call = i == 5 ? "KB2GPS" : "KC" + std::to_string(100 + i);
      const int slot = AddPos(st().tables, call, st().PendingSlot, st().Hooked);
      st().tables.PosList[static_cast<std::size_t>(slot)].assign(
          textutil::Left(call + "          ", 10) + "@221200z4000.00N/10500.00W-");
    }
  }
  void Heard(const std::string& sentence) {
    // 11 is the length of "KB2GPS>GPS:", the header up to and including the colon.
    DecodeNmea(st(), "KB2GPS>GPS:" + sentence, 11, "KB2GPS", nullptr);
  }
  std::string Record(int slot) { return st().tables.PosList[static_cast<std::size_t>(slot)].trimmed(); }
};

TEST_F(MovingListTest, AWaitingFixGoesToItsStationAfterTheListMoved) {
  Heard(kGga);
  AddPos(st().tables, "KB9NEW", st().PendingSlot, st().Hooked);
  // Guards the premise: if the list had not moved, the checks below would pass without testing
  // anything. Slot 5 now holds KC106.
  ASSERT_EQ(FindPos(st().tables, "KB2GPS"), 4);
  const std::string next_one = Record(5);
  devices().clock.advance(1);
  Heard(kVtg);
  EXPECT_EQ(Record(4), "KB2GPS    /221900z3945.41N/10459.79W/333/060/raw*/good GGA FIX/A=000123");
  // The VTG has already completed the fix, so a late expiry must find nothing waiting and write to
  // no slot.
  devices().clock.advance(3);
  ExpireNmeaPending(st());
  EXPECT_EQ(Record(5), next_one) << "the station now in the fix's old slot keeps its record";
}

TEST_F(MovingListTest, AFixThatTimedOutGoesToItsStationAfterTheListMoved) {
  Heard(kGga);
  AddPos(st().tables, "KB9NEW", st().PendingSlot, st().Hooked);
  const std::string next_one = Record(5);
  devices().clock.advance(2.4);
  ExpireNmeaPending(st());
  EXPECT_EQ(Record(4), "KB2GPS    /221900z3945.41N/10459.79W/GGA/NUL/raw*/good GGA FIX/A=000123");
  EXPECT_EQ(Record(5), next_one);
}

TEST_F(MovingListTest, AFixOfAStationDeletedWhileItWaitedIsDropped) {
  Heard(kGga);
  // The slot after the deleted one moves up into 5, so a fix still tied to that number would
  // overwrite a stranger's record.
  ASSERT_EQ(DeletePos(st().tables, 5, nullptr, 0, st().PendingSlot, st().Hooked), DeleteOutcome::kDeleted);
  const std::string next_one = Record(5);
  devices().clock.advance(2.4);
  ExpireNmeaPending(st());
  EXPECT_EQ(Record(5), next_one);
  EXPECT_LT(FindPos(st().tables, "KB2GPS"), 0) << "a deleted station is not brought back by its old fix";
}

TEST_F(GpsPortTest, TheOwnCourseAndSpeedAreShownInTheirBox) {
  st().screen.CurrentPage = Page::kMap;
  Port({{0, NmeaLine(std::string(kGga).substr(1)) + NmeaLine(std::string(kVtg).substr(1))}});
  ReadGpsPort(st());
  // 60 knots are 69 statute miles per hour.
  EXPECT_EQ(screen().text_at(4, 2, 13), "333 @ 69 MPH ");
  EXPECT_EQ(screen().point(8, 42), 14) << "the box's top left corner";
  EXPECT_EQ(screen().point(8 * 14, 55), 14) << "its bottom right";
}

TEST_F(GpsPortTest, MetricUnitsShowTheSpeedInKph) {
  st().settings.MetricUnits = true;
  // An RMC carries course and speed itself, so no VTG has to follow. 60 knots are 111 km/h.
  Port({{0, NmeaLine("GPRMC,190000.00,A,3945.4100,N,10459.7900,W,060.0,333.4,221226,,,A")}});
  ReadGpsPort(st());
  EXPECT_EQ(screen().text_at(4, 2, 14), "333 @ 111 KPH ");
}

TEST_F(GpsPortTest, StandingStillShowsNoSpeed) {
  Port({{0, NmeaLine("GPRMC,190000.00,A,3945.4100,N,10459.7900,W,000.0,333.4,221226,,,A")}});
  ReadGpsPort(st());
  EXPECT_EQ(screen().text_at(4, 2, 13), std::string(13, ' '));
}

// The own station on its surveyed spot (the saved position) in the "Pseudo"
// mode: its GPS reads 0.001 degrees north-east of it, and a car sends its
// raw RMC.
class PseudoDgpsTest : public GpsPortTest {
 protected:
  // 39.74 and 104.99 degrees are 3944.40N and 10459.40W. West longitudes count as positive here.
  PseudoDgpsTest() {
    st().settings.PseudoDgps = true;
    st().settings.SavedLat = 39.74f;
    st().settings.SavedLon = 104.99f;
    st().screen.CurrentPage = Page::kMap;
  }
  // Each call installs a fresh port with a single RMC and reads it at once.
  void OwnFix(const std::string& lat, const std::string& lon) {
    Port({{0, NmeaLine("GPRMC,190000.00,A," + lat + ",N," + lon + ",W,000.0,000.0,221226,,,A")}});
    ReadGpsPort(st());
  }
  void CarSends() {
    DecodeNmea(st(), "KB9CAR-9>GPS:$GPRMC,190005,A,3950.000,N,10500.000,W,010.0,090.0,221226,,", 13, "KB9CAR-9",
               nullptr);
  }
  std::string Car() { return st().tables.PosList[static_cast<std::size_t>(FindPos(st().tables, "KB9CAR-9"))].trimmed(); }
};

TEST_F(PseudoDgpsTest, AnotherStationsRawFixIsCorrectedByTheOwnGpsError) {
  // The fix is 0.06 minutes, or 0.001 degrees, too far north and east. Smoothing takes half of a
  // first error, 0.0005 degrees or 0.03 minutes, so the car's 3950.00 becomes 3949.97 and its
  // 10500.00 becomes 10500.03.
  OwnFix("3944.460", "10459.340");
  EXPECT_EQ(Own().substr(18, 18), "3944.46N/10459.34W") << "the own record keeps what its GPS said";
  EXPECT_FLOAT_EQ(st().settings.SavedLat, 39.74f) << "the surveyed spot stays";
  CarSends();
  EXPECT_EQ(Car().substr(18, 18), "3949.97N/10500.03W");
  EXPECT_EQ(screen().text_at(1, 12, 4), "PDC ");
  // The cross-hair's centre is (103, 27); the correction points south-west.
  EXPECT_EQ(screen().point(103 - 3, 27 + 3), 14) << "the error, 3 pixels each way";
  EXPECT_EQ(screen().point(103 + 10, 27), 7) << "the cross-hair";
}

TEST_F(PseudoDgpsTest, WithoutASurveyedPositionNothingIsCorrected) {
  // Zero for both means no surveyed position: there is nothing to measure the error against, so
  // the car's fix stays as sent and "PDC" is not shown.
  st().settings.SavedLat = 0;
  st().settings.SavedLon = 0;
  OwnFix("3944.460", "10459.340");
  CarSends();
  EXPECT_EQ(Car().substr(18, 18), "3950.00N/10500.00W");
  EXPECT_EQ(screen().text_at(1, 12, 4), "    ");
}

TEST_F(PseudoDgpsTest, AnErrorOfMoreThanAHundredYardsWarns) {
  // 0.00175 degrees of latitude are about 213 yards. The 0.0005 degrees of the first test come to
  // less than 80 yards even on the diagonal, below the warning.
  OwnFix("3944.610", "10459.400");  // 0.0035 degrees north: the smoothed error 0.00175
  EXPECT_EQ(screen().text_at(1, 21, 28), " WARNING!  GPS err > 100 YDS");
  EXPECT_EQ(screen().point(160, 0), 14);
  EXPECT_FALSE(tones().tones.empty());
  // What is printed is the correction, not the error: the GPS reads too far north, so the sign is
  // minus.
  EXPECT_EQ(screen().text_at(2, 12, 10), "-0.00175  ") << "past 10 pixels the components are printed";
  EXPECT_EQ(screen().text_at(3, 12, 10), " 0.00000  ");
}

TEST_F(GpsPortTest, TimesyncSetsTheStationClockOnly) {
  st().settings.TimeSyncRequest = true;
  Port({{0, NmeaLine("GPGGA,191234.00,3945.4100,N,10459.7900,W,1,08,0.9,37.6,M,0.0,M,,") +
                NmeaLine(std::string(kVtg).substr(1))}});
  ReadGpsPort(st());
  // 19:12:34 in the sentence is UTC; the station's clock shows local time, seven hours behind. The
  // request is cleared once served, so later fixes leave the clock alone.
  EXPECT_EQ(devices().clock.time(), "12:12:34");
  EXPECT_FALSE(st().settings.TimeSyncRequest);
}

TEST_F(GpsPortTest, TheNmeaLogTakesTheCallAndEachFixSentence) {
  std::filesystem::create_directories(dir() / "LOGS");
  st().NmeaLog = true;
  st().NmeaLogName = "logs\\NMEA1200.22";
  const std::string gga = NmeaLine(std::string(kGga).substr(1));
  Port({{0, gga + NmeaLine(std::string(kVtg).substr(1))}});
  ReadGpsPort(st());
  std::string log;
  ASSERT_EQ(devices().files->read_file(st().NmeaLogName, &log), 0);
  // The log opens with the own call. The GGA is kept with its checksum, while the VTG, which is no
  // fix, is left out.
  EXPECT_EQ(log, "N0CALL\r\n" + gga.substr(0, gga.size() - 2) + "\r\n");
}

TEST_F(GpsPortTest, AnArnavBurstIsTheOwnPositionAndItsWaypointFollows) {
  st().settings.ArnavMode = true;
  st().settings.TncPortName = "COM1:";
  auto tnc = std::make_unique<testing::ScriptedPort>(
      devices().clock, std::vector<testing::ScriptedPort::Chunk>{
                           {0, "\nBW 104 5979\r\nC333\r\nD060\r\n@b 00123\r\nWHOME  N 39 4450 W 104 5920 \r\n"}});
  devices().ports[0] = std::move(tnc);
  // The literal is split after \x02 because the "A" is a hex digit and would otherwise be taken
  // into the escape. This line brings only the latitude; longitude, course, speed, altitude and
  // waypoint are read from port 1.
  std::string line = "N0CALL   >KIVU:\x02" "AN 39 4541";
  const std::string follow_up = DecodeArnav(st(), &line, 15);
  EXPECT_EQ(Own().substr(10, 36), "@221900z3945.41N/10459.79W-333/060/A");
  EXPECT_NE(Own().find("/ARNAV data"), std::string::npos) << Own();
  // The waypoint is not stored here but returned as a packet line of its own, with the waypoint's
  // name as the sender.
  EXPECT_EQ(follow_up.substr(0, 5), "HOME>") << follow_up;
  EXPECT_NE(follow_up.find("oWayPoint"), std::string::npos) << follow_up;
}

TEST_F(GpsPortTest, WaypointsGoToPort2) {
  testing::ScriptedPort& port = Port({});
  st().tables.PosCount = 1;
  st().tables.PosList[1].assign("KB1ABC-9  @221200z4000.00N/10500.00W>");
  UploadWaypoints(st());
  // The own record in slot 0 goes out first. Names are cut to their last six characters, so
  // KB1ABC-9 is sent as 1ABC-9.
  EXPECT_EQ(port.sent, "$GPWPL,3944.50,N,10459.20,W,N0CALL\r\n$GPWPL,4000.00,N,10500.00,W,1ABC-9\r\n");
}

TEST_F(GpsPortTest, SimulatedReceiverOutputOnlyWhenAsked) {
  testing::ScriptedPort& port = Port({});
  SendGgaOut(st(), 0);
  EXPECT_EQ(port.sent, "");
  st().settings.AuxOutGga = true;
  SendGgaOut(st(), 0);
  EXPECT_TRUE(port.sent.starts_with("$GPGGA,")) << port.sent;
  EXPECT_NE(port.sent.find("$GPGSV,"), std::string::npos);
}

}  // namespace
}  // namespace kivu
