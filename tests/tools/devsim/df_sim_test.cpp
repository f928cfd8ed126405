// The simulated DF units, read the way the station reads them: their
// averaged bearings, made true with the vehicle heading, point at the
// hidden transmitter within the units' noise.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kivu/decode/df_unit.h"
#include "shared/platform/tnc_emulator.h"
#include "tests/tools/devsim/sim_run.h"
#include "tools/dfsim/df_units.h"

namespace kivu {
namespace {

// A transmitter near Castle Rock, a vehicle south of Denver: 169 degrees true.
dfsim::Scene Hunt(double heading, double noise) {
  dfsim::Scene s;
  s.tx_lat = 39.37;
  s.tx_lon = 104.86;
  s.vehicle_lat = 39.65;
  s.vehicle_lon = 104.93;
  s.heading_deg = heading;
  s.noise_deg = noise;
  return s;
}

// Smallest angle between two bearings, 0 to 180, whichever side of north they lie on. For 359 and
// 1: 358 + 540 is 898, the remainder by 360 is 178, less 180 is -2, so the result is 2. The 540
// keeps fmod's argument positive for bearings within one circle; fmod takes the sign of its first
// operand, so a negative one would break the fold.
double Difference(double a, double b) {
  const double d = std::fabs(std::fmod(a - b + 540.0, 360.0) - 180.0);
  return d;
}

// The true bearing the station reports from count readings of the unit.
int ReportedBearing(dfsim::Unit unit, const dfsim::Scene& scene, int count, std::uint32_t seed = 1) {
  dfsim::DfUnit df(unit, scene, seed);
  DfSums sums;
  DfLineReader lines;
  for (int i = 0; i < count; ++i) {
    const std::string reading = df.reading();
    // Torve readings go straight into the sums, while the other two units send text that has to
    // pass through the line reader first. The hit rate chosen for the average below must follow
    // the same split.
    if (unit == dfsim::Unit::kTorve) {
      sums.add_torve(reading);
      continue;
    }
    lines.take(reading);
    while (auto line = lines.next_line())
      if (auto b = DfLineBearing(*line)) sums.add_bearing(*b);
  }
  const std::optional<DfFix> fix =
      AverageDfReadings(sums, unit == dfsim::Unit::kTorve ? DfHitRate::kCharacters : DfHitRate::kLines, 10);
  EXPECT_TRUE(fix);
  // No fix gives 0, which is outside the 1 to 360 that a reported bearing may have, so a range
  // check on the result fails too.
  return fix ? TrueFromRelative(fix->relative_deg, static_cast<float>(scene.heading_deg)) : 0;
}

TEST(DfSimTest, BearingsFromTheGeometry) {
  dfsim::Scene north;
  north.vehicle_lat = 39;
  north.vehicle_lon = 105;
  north.tx_lat = 40;
  north.tx_lon = 105;
  EXPECT_NEAR(dfsim::TrueBearingToTransmitter(north), 0, 1e-9);
  dfsim::Scene east = north;
  east.tx_lat = 39;
  east.tx_lon = 104;  // west positive: 104 is east of 105
  // The great-circle course to a point one degree east on the same parallel starts about 0.3
  // degree north of east (half a degree times sin 39), hence the wide tolerance.
  EXPECT_NEAR(dfsim::TrueBearingToTransmitter(east), 90, 0.5);
  east.heading_deg = 120;
  // 90 - 120 is -30, which must come out as 330.
  EXPECT_NEAR(dfsim::RelativeBearingToTransmitter(east), 330, 0.5);
  EXPECT_NEAR(dfsim::TrueBearingToTransmitter(Hunt(0, 0)), 169.06, 0.01);
}

TEST(DfSimTest, EachUnitPointsAtTheTransmitter) {
  const double truth = dfsim::TrueBearingToTransmitter(Hunt(0, 0));
  struct Case {
    dfsim::Unit unit;
    double heading, noise, within;
  };
  // The limits follow each unit's resolution. Torve tells sixteenths of a circle, 22.5 degrees
  // apart, so even without noise it may be off by half a step, 11.25. At heading 90 the relative
  // bearing is 79.06, just past the 78.75 midway between two steps, so noisy readings fall on
  // both. Heading 170 puts the relative bearing at 359.06, close to the seam at north.
  const Case cases[] = {
      {dfsim::Unit::kDoppler, 300, 0, 1},    {dfsim::Unit::kDoppler, 45, 8, 4},
      {dfsim::Unit::kDfjr, 170, 0, 1},       {dfsim::Unit::kDfjr, 10, 8, 4},
      {dfsim::Unit::kTorve, 300, 0, 11.25},  {dfsim::Unit::kTorve, 90, 8, 12},
  };
  for (const Case& c : cases) {
    const int reported = ReportedBearing(c.unit, Hunt(c.heading, c.noise), 40);
    EXPECT_LE(Difference(reported, truth), c.within) << static_cast<int>(c.unit) << " heading " << c.heading;
    // North must be reported as 360, not 0.
    EXPECT_GE(reported, 1);
    EXPECT_LE(reported, 360);
  }
}

TEST(DfSimTest, TheSameSeedGivesTheSameReadings) {
  dfsim::DfUnit a(dfsim::Unit::kDoppler, Hunt(0, 10), 7), b(dfsim::Unit::kDoppler, Hunt(0, 10), 7);
  dfsim::DfUnit c(dfsim::Unit::kDoppler, Hunt(0, 10), 8);
  std::string from_a, from_b, from_c;
  for (int i = 0; i < 20; ++i) {
    from_a += a.reading();
    from_b += b.reading();
    from_c += c.reading();
  }
  // All twenty readings are compared as one string: equal seeds must agree on each of them, while
  // one differing reading is enough to tell seed 8 from seed 7.
  EXPECT_EQ(from_a, from_b);
  EXPECT_NE(from_a, from_c);
}

TEST(DfSimTest, UnitLineFormats) {
  dfsim::DfUnit doppler(dfsim::Unit::kDoppler, Hunt(0, 0), 1);
  EXPECT_EQ(doppler.reading(), "%169/9\r\n");
  dfsim::DfUnit dfjr(dfsim::Unit::kDfjr, Hunt(0, 0), 1);
  EXPECT_EQ(dfjr.reading(), "%169 Q=9\r\n");
  dfsim::DfUnit torve(dfsim::Unit::kTorve, Hunt(0, 0), 1);  // 169 degrees: 8 sixteenths
  // Read in its own statement, because two reading() calls in one expression could run in either
  // order and the letter's case changes from one reading to the next.
  const std::string first = torve.reading();
  EXPECT_EQ(first + torve.reading(), "Hh");
}

TEST(DfSimProgramTest, ReadingsOnStandardOutput) {
  int status = -1;
  const std::string out = devsim::testing::RunSim(
      "dfsim", "--doppler --tx 39.37,104.86 --vehicle 39.65,104.93 --heading 90 --stdio --count 3", "", &status);
  EXPECT_EQ(status, 0);
  // 169 true less the heading of 90 is 79, padded to three digits.
  EXPECT_EQ(out, "%079/9\r\n%079/9\r\n%079/9\r\n");
  // Refused for lack of a vehicle position; the run after it for a latitude beyond 90.
  devsim::testing::RunSim("dfsim", "--doppler --tx 39,105 --stdio 2>/dev/null", "", &status);
  EXPECT_NE(status, 0);
  devsim::testing::RunSim("dfsim", "--torve --tx 91,105 --vehicle 39,105 --heading 0 --stdio 2>/dev/null", "",
                          &status);
  EXPECT_NE(status, 0);
}

// --replay: the readings as a file for the sim: ports, each at its time.
TEST(DfSimProgramTest, ReplayLinesForTheSimPorts) {
  int status = -1;
  const std::string out = devsim::testing::RunSim(
      "dfsim", "--doppler --tx 39.37,104.86 --vehicle 39.65,104.93 --heading 90 --replay --start 20 --rate 4 --count 3",
      "", &status);
  EXPECT_EQ(status, 0);
  // Four readings a second are 0.25 s apart, counted from the start at 20. The CR LF of the live
  // output becomes a plain line feed here.
  EXPECT_EQ(out, "@20 %079/9\n@20.25 %079/9\n@20.5 %079/9\n");
  const std::vector<platform::TncEmulator::ReplayLine> lines = platform::TncEmulator::ParseReplay(out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].at_seconds, 20.25);
  EXPECT_EQ(lines[1].text, "%079/9");
}

}  // namespace
}  // namespace kivu
