// wxsim: a Davis or Ultimeter weather station for the station program's
// port 2, on a pseudo-terminal (real time) or on standard input and output
// (stepped time), measuring the weather of a script.
#include <iostream>
#include <string>

#include "tools/devsim/sim_link.h"
#include "tools/wxsim/stations.h"

namespace {

constexpr const char* kUsage =
    "usage: wxsim (--davis | --ultimeter2 | --ultimeter2000) [--script FILE] [--pty | --stdio]\n"
    "             [--interval S] [--step S] [--count N] [--gauge N] [--ground FEET] [--kmh]\n"
    "             [--length 42|46|50] [--fault silent|half|badcheck]\n"
    "       wxsim --help | --version\n"
    "  A weather station measuring the weather of FILE (lines SECONDS DIRECTION WIND\n"
    "  TEMPERATURE BAROMETER HUMIDITY RAIN: degrees, mph, degrees F, millibars, percent,\n"
    "  inches since the start; \"-\" for a value the station lacks).  Without a script:\n"
    "  220 degrees, 6 mph, 77 F, 1013.2 mb, 50 %, no rain.\n"
    "  --davis answers each \"LOOP\" request with its binary record and CRC; the\n"
    "  Ultimeters send a record every --interval seconds (default 2).  --pty (the\n"
    "  default) prints the pty's path and runs until Ctrl-C; --stdio answers the\n"
    "  requests on standard input, the Nth at N x --step seconds (default 1), or\n"
    "  writes --count Ultimeter records (default 10), and ends.\n"
    "  --gauge: rain gauge tips per inch (100); --ground: the Davis's height in feet;\n"
    "  --kmh: Ultimeter II speeds in km/h; --length: Ultimeter 2000 line length;\n"
    "  --fault: a Davis that never answers, answers half a record or a bad CRC.\n";

// kNone means that no station was named. Parse refuses it, so the code after it can take whatever
// is not kDavis for an Ultimeter.
enum class Kind { kNone, kDavis, kUltimeterII, kUltimeter2000 };

struct Options {
  Kind kind = Kind::kNone;
  std::string script_path;
  bool stdio = false;
  // Paces the Ultimeter records; step_s below spaces the Davis requests, and only with --stdio.
  double interval_s = 2;
  double step_s = 1;
  int count = 10;
  wxsim::StationSetup setup;
};

// A numeric option tests its value inside its own condition. When the value is bad the chain runs
// on to the last else, which names the option and not the value, since arg still holds the option.
// The limit on --count keeps its cast to int in range; a fraction is cut off, so 2.9 gives 2
// records.
bool Parse(int argc, char** argv, Options* o, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool more = i + 1 < argc;
    double v = 0;
    if (arg == "--davis") o->kind = Kind::kDavis;
    else if (arg == "--ultimeter2") o->kind = Kind::kUltimeterII;
    else if (arg == "--ultimeter2000") o->kind = Kind::kUltimeter2000;
    else if (arg == "--pty") o->stdio = false;
    else if (arg == "--stdio") o->stdio = true;
    else if (arg == "--kmh") o->setup.kmh = true;
    else if (arg == "--script" && more) o->script_path = argv[++i];
    else if (arg == "--interval" && more && devsim::Number(argv[++i], &v) && v > 0) o->interval_s = v;
    else if (arg == "--step" && more && devsim::Number(argv[++i], &v) && v >= 0) o->step_s = v;
    else if (arg == "--count" && more && devsim::Number(argv[++i], &v) && v >= 0 && v <= 1e6) o->count = static_cast<int>(v);
    else if (arg == "--gauge" && more && devsim::Number(argv[++i], &v) && v > 0) o->setup.gauge_per_inch = static_cast<int>(v);
    else if (arg == "--ground" && more && devsim::Number(argv[++i], &v)) o->setup.ground_level_ft = v;
    else if (arg == "--length" && more && devsim::Number(argv[++i], &v) && (v == 42 || v == 46 || v == 50))
      o->setup.ultimeter2000_length = static_cast<std::size_t>(v);
    else if (arg == "--fault" && more) {
      const std::string f = argv[++i];
      if (f == "silent") o->setup.fault = wxsim::Fault::kSilent;
      else if (f == "half") o->setup.fault = wxsim::Fault::kHalfRecord;
      else if (f == "badcheck") o->setup.fault = wxsim::Fault::kBadCheck;
      else return (*error = "--fault wants silent, half or badcheck", false);
    } else {
      *error = "unexpected or bad argument " + arg;
      return false;
    }
  }
  // The comma expression stores the message and then yields false.
  if (o->kind == Kind::kNone) return (*error = "say which station: --davis, --ultimeter2 or --ultimeter2000", false);
  return true;
}

bool LoadScript(const Options& o, wxsim::WeatherScript* script, std::string* error) {
  if (o.script_path.empty()) {
    *script = wxsim::WeatherScript::Steady({220, 6, 77, 1013.2, 50, 0});
    return true;
  }
  std::string text;
  if (!devsim::ReadWholeFile(o.script_path, &text)) return (*error = "cannot read the script " + o.script_path, false);
  if (!wxsim::WeatherScript::Parse(text, script, error)) return (*error = o.script_path + ": " + *error, false);
  return true;
}

std::string UltimeterLine(const Options& o, const wxsim::WeatherScript& script, double now_s) {
  const wxsim::Weather& w = script.at(now_s);
  return o.kind == Kind::kUltimeterII ? wxsim::UltimeterIILine(w, o.setup) : wxsim::Ultimeter2000Line(w, o.setup);
}

// Runs on stepped time and never waits: the time is worked out from the number of requests or
// records so far.
int RunStdio(const Options& o, const wxsim::WeatherScript& script) {
  if (o.kind == Kind::kDavis) {
    // Input goes in byte by byte so that requests() is up to date for each request. In one piece,
    // all requests would get the same time; this way, with a step of 1, the first is answered with
    // the weather at 0 s and the second at 1 s.
    wxsim::DavisStation davis(script, o.setup);
    for (char byte : devsim::ReadAllInput())
      devsim::WriteAll(davis.input(std::string_view(&byte, 1), davis.requests() * o.step_s));
    return 0;
  }
  // With the defaults the ten records cover 0 to 18 s.
  for (int k = 0; k < o.count; ++k) devsim::WriteAll(UltimeterLine(o, script, k * o.interval_s));
  return 0;
}

int RunPty(const Options& o, const wxsim::WeatherScript& script) {
  if (o.kind == Kind::kDavis) {
    wxsim::DavisStation davis(script, o.setup);
    return devsim::RunOnPty("wxsim", [&](std::string_view input, double now_s) { return davis.input(input, now_s); });
  }
  // Kept outside the callback, which captures it by reference, so that the schedule lasts from
  // call to call. Starting at 0 makes the first record due at once.
  double next_s = 0;
  return devsim::RunOnPty("wxsim", [&](std::string_view, double now_s) {
    std::string out;
    // next_s advances by whole intervals and not from now_s, so late calls do not add up to a
    // drift. With an interval of 2, next_s at 2 and now_s at 5, two records go out, both with the
    // weather at 5 s, and next_s becomes 6. The loop ends only because Parse insists on an
    // interval above 0.
    for (; now_s >= next_s; next_s += o.interval_s) out += UltimeterLine(o, script, now_s);
    return out;
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (devsim::AnswersHelpOrVersion(argc, argv, "wxsim", kUsage)) return 0;
  Options options;
  std::string error;
  // Parse and LoadScript run before this is used; LoadScript replaces it. It must outlive the run,
  // as DavisStation keeps a reference to it.
  wxsim::WeatherScript script = wxsim::WeatherScript::Steady({});
  // The script is loaded only if the arguments were good, so error holds the first failure.
  if (!Parse(argc, argv, &options, &error) || !LoadScript(options, &script, &error)) {
    std::cerr << "wxsim: " << error << "\n" << kUsage;
    return 2;
  }
  return options.stdio ? RunStdio(options, script) : RunPty(options, script);
}
