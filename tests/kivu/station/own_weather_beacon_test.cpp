// The own position beacon without a GPS: a weather station's own record
// takes the last weather report polled before it goes out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivu/station/beacons.h"
#include "kivu/station/tx_cycle.h"
#include "tests/kivu/tx/tnc_station.h"

namespace kivu {
namespace {

// A station with its transmit clocks started runs one transmit cycle, and the first packet on the
// air is compared with the own record. The last weather report replaces the record's text from the
// "_" symbol on, but only for a weather station without a GPS.
class OwnWeatherBeaconTest : public testing::TncStationTest {
 protected:
  OwnWeatherBeaconTest() { StartTxClocks(st()); }
  std::string FirstSent() {
    devices().clock.advance(3);
    TxCycle(st());
    const std::vector<std::string> sent = Sent();
    // An empty string for no packet makes the comparison fail instead of reading past the end.
    return sent.empty() ? "" : sent[0];
  }
};

TEST_F(OwnWeatherBeaconTest, AWeatherStationsRecordTakesTheLastReport) {
  st().tables.PosList[0].assign("N0CALL    @221200z3944.50N/10459.20W_220/004/T077/R...p...g004dDvs");
  st().wx.LastWxReport = "_230/005/T065/R002p002b0120h55g005dDvs";
  // The time and position stay the record's own.
  EXPECT_EQ(FirstSent(), "N0CALL>KIVU,RELAY,WIDE:@221200z3944.50N/10459.20W_230/005/T065/R002p002b0120h55g005dDvs");
}

TEST_F(OwnWeatherBeaconTest, OtherStationsAndGpsStationsKeepTheirRecord) {
  st().wx.LastWxReport = "_230/005/T065/R002p002b0120h55g005dDvs";
  st().tables.PosList[0].assign("N0CALL    @221200z3944.50N/10459.20W>Home QTH");
  EXPECT_EQ(FirstSent(), "N0CALL>KIVU,RELAY,WIDE:@221200z3944.50N/10459.20W>Home QTH");
}

TEST_F(OwnWeatherBeaconTest, WithAGpsTheRecordIsLeft) {
  // Record and report are those of the first test; only this setting differs.
  st().settings.AuxGps = true;
  st().wx.LastWxReport = "_230/005/T065/R002p002b0120h55g005dDvs";
  st().tables.PosList[0].assign("N0CALL    @221200z3944.50N/10459.20W_220/004/T077/R...p...g004dDvs");
  EXPECT_EQ(FirstSent(), "N0CALL>KIVU,RELAY,WIDE:@221200z3944.50N/10459.20W_220/004/T077/R...p...g004dDvs");
}

}  // namespace
}  // namespace kivu
