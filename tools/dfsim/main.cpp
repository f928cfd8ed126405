// dfsim: a Doppler Systems, DFjr or TORVE direction finder for the station
// program's port 2, reading the bearing of a hidden transmitter from a
// vehicle, on a pseudo-terminal (real time) or standard output.
#include <cstdio>
#include <iostream>
#include <string>

#include "tools/devsim/sim_link.h"
#include "tools/dfsim/df_units.h"

namespace {

constexpr const char* kUsage =
    "usage: dfsim (--doppler | --dfjr | --torve) --tx LAT,LON --vehicle LAT,LON --heading DEG\n"
    "             [--noise DEG] [--seed N] [--rate PER_S]\n"
    "             [--pty | (--stdio | --replay [--start S]) [--count N]]\n"
    "       dfsim --help | --version\n"
    "  A DF unit in a vehicle at --vehicle heading --heading (true degrees) reading\n"
    "  the bearing of a transmitter at --tx, relative to the vehicle's nose, with\n"
    "  normal noise of --noise degrees (0) from --seed (1).  Positions in degrees,\n"
    "  latitude north and longitude west positive (39.74,104.99 is Denver).\n"
    "  --rate readings a second (2; 8 for the TORVE).  --pty (the default) prints\n"
    "  the pty's path and runs until Ctrl-C; --stdio writes --count readings (20).\n"
    "  --replay writes them as the lines of a file for kivu's sim: ports, each led\n"
    "  by @SECONDS, from --start (1) at --rate: sim:FILE on COM2, or on the TNC's\n"
    "  port sim:TRAFFIC?df=FILE, a unit that signals each line on DSR.\n";

// The given flags mark what the command line must supply; the other fields start at usable
// defaults, except rate, where 0 means not given until Parse fills it in.
struct Options {
  dfsim::Unit unit = dfsim::Unit::kDoppler;
  bool unit_given = false, tx_given = false, vehicle_given = false, heading_given = false;
  dfsim::Scene scene;
  std::uint32_t seed = 1;
  double rate = 0;
  bool stdio = false;
  bool replay = false;
  double start_s = 1;
  int count = 20;
};

// Both numbers are stored before their ranges are checked, so after a false result *lat and *lon
// may hold refused values. Parse gives up at that point, and the scene is not used.
bool Position(std::string_view text, double* lat, double* lon) {
  const std::size_t comma = text.find(',');
  return comma != std::string_view::npos && devsim::Number(text.substr(0, comma), lat) &&
         devsim::Number(text.substr(comma + 1), lon) && *lat >= -90 && *lat <= 90 && *lon >= -180 && *lon <= 180;
}

// Each option that takes a value tests its name, that a value follows, and the value itself in one
// condition. When the value is bad, no later name matches either, so control falls to the final
// else and the message names the option, not its value.
bool Parse(int argc, char** argv, Options* o, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool more = i + 1 < argc;
    double v = 0;
    if (arg == "--doppler" || arg == "--dfjr" || arg == "--torve") {
      o->unit = arg == "--doppler" ? dfsim::Unit::kDoppler : arg == "--dfjr" ? dfsim::Unit::kDfjr : dfsim::Unit::kTorve;
      o->unit_given = true;
    } else if (arg == "--tx" && more && Position(argv[++i], &o->scene.tx_lat, &o->scene.tx_lon)) {
      o->tx_given = true;
    } else if (arg == "--vehicle" && more && Position(argv[++i], &o->scene.vehicle_lat, &o->scene.vehicle_lon)) {
      // A heading of 360 is accepted as well as 0; the relative bearing is folded into one turn
      // later, so both give the same readings.
      o->vehicle_given = true;
    } else if (arg == "--heading" && more && devsim::Number(argv[++i], &v) && v >= 0 && v <= 360) {
      o->scene.heading_deg = v;
      o->heading_given = true;
    } else if (arg == "--noise" && more && devsim::Number(argv[++i], &v) && v >= 0 && v <= 180) {
      o->scene.noise_deg = v;
    } else if (arg == "--seed" && more && devsim::Number(argv[++i], &v) && v >= 0 && v <= 4294967295.0) {
      // The range check before this keeps the cast defined, as a double outside the 32-bit range
      // may not be converted. A fraction is cut off: 2.7 seeds with 2.
      o->seed = static_cast<std::uint32_t>(v);
    } else if (arg == "--rate" && more && devsim::Number(argv[++i], &v) && v > 0 && v <= 1000) {
      // Zero is refused above, which leaves it free to mean that no rate was given, and keeps the
      // divisions by the rate in main finite.
      o->rate = v;
    } else if (arg == "--count" && more && devsim::Number(argv[++i], &v) && v >= 0 && v <= 1e6) {
      o->count = static_cast<int>(v);
    } else if (arg == "--pty") {
      o->stdio = false;
    } else if (arg == "--stdio") {
      o->stdio = true;
    } else if (arg == "--replay") {
      // Replay also counts as standard output, but main tests replay first because its lines need
      // the time in front.
      o->stdio = o->replay = true;
    } else if (arg == "--start" && more && devsim::Number(argv[++i], &v) && v >= 0 && v <= 1e7) {
      o->start_s = v;
    } else {
      *error = "unexpected or bad argument " + arg;
      return false;
    }
  }
  if (!o->unit_given || !o->tx_given || !o->vehicle_given || !o->heading_given) {
    *error = "say the unit, --tx, --vehicle and --heading";
    return false;
  }
  // Chosen after the loop, since --rate and the unit may come in either order.
  if (o->rate == 0) o->rate = o->unit == dfsim::Unit::kTorve ? 8 : 2;
  return true;
}

// "@SECONDS reading": the reading without its line end, the time with at
// most three decimals ("@1.25 %045/8").
std::string ReplayLine(double at_s, std::string reading) {
  while (!reading.empty() && (reading.back() == '\n' || reading.back() == '\r')) reading.pop_back();
  char at[32];
  std::snprintf(at, sizeof at, "@%.3f", at_s);
  std::string time = at;
  while (time.back() == '0') time.pop_back();
  // The three decimals guarantee a point, so stripping zeros stops there at the latest and never
  // eats into the whole seconds: 10 becomes "@10.000", then "@10.", then "@10".
  if (time.back() == '.') time.pop_back();
  return time + " " + reading + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  // Runs before Parse, so help is given even when required options are absent or others are wrong.
  if (devsim::AnswersHelpOrVersion(argc, argv, "dfsim", kUsage)) return 0;
  Options o;
  std::string error;
  if (!Parse(argc, argv, &o, &error)) {
    std::cerr << "dfsim: " << error << "\n" << kUsage;
    return 2;
  }
  dfsim::DfUnit unit(o.unit, o.scene, o.seed);
  if (o.replay) {
    // Each time is worked out from k rather than summed, so rounding does not build up. With a
    // start of 1 and a rate of 2 the lines are led by @1, @1.5 and @2.
    for (int k = 0; k < o.count; ++k) devsim::WriteAll(ReplayLine(o.start_s + k / o.rate, unit.reading()));
    return 0;
  }
  if (o.stdio) {
    for (int k = 0; k < o.count; ++k) devsim::WriteAll(unit.reading());
    // TORVE readings are bare characters without line ends, so the run is closed with a single
    // one.
    if (o.unit == dfsim::Unit::kTorve) devsim::WriteAll("\r\n");
    return 0;
  }
  // Kept outside the callback and captured by reference, so the schedule carries over from step to
  // step. RunOnPty does not return while the callback is in use, so the captured locals stay
  // alive.
  double next_s = 0;
  return devsim::RunOnPty("dfsim", [&](std::string_view, double now_s) {
    std::string out;
    // Sends every reading that has fallen due, not just one: at 1000 a second a 10 ms step owes
    // about ten. The first is due at 0 and goes out on the first step.
    for (; now_s >= next_s; next_s += 1 / o.rate) out += unit.reading();
    return out;
  });
}
