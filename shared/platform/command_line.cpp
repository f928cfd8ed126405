/*
 * Turns the argument list into a CommandLine and, from that, into the options for building the
 * devices. ParseCommandLine walks the arguments once, and the first bad one ends the parse with an
 * error text and no result. When a setting is repeated, the later one replaces the earlier.
 * StationHome settles the station directory, and DeviceOptionsOf uses it, so both give the same
 * answer for the same line and environment.
 */
#include "shared/platform/command_line.h"

#include <cstdlib>

#include "shared/text/basic.h"

namespace kivu {
namespace {

// A DOS switch: "/B" alone reloads the backup; otherwise the three characters
// after the slash, upper-cased as DOS hands them over, are the extension.
void TakeDosSwitch(const std::string& arg, CommandLine* line) {
  // The slash is dropped and case does not matter: "/b" reloads the backup, while "/test" selects
  // the extension "TES". "/BAK" is an extension, since B must stand alone to mean the backup.
  const std::string word = textutil::Ucase(arg.substr(1));
  if (word == "B") {
    line->reload_backup = true;
    return;
  }
  line->config_extension = word.substr(0, 3);
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string* error) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // it as an option. It is taken as it stands, even when it begins with a dash: "--home
    // --headless" names a directory called "--headless".
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size()) {
        *error = arg + " needs a value (see --help)";
        return false;
      }
      *out = args[++i];
      return true;
    };
    // A lone "/" is too short for a switch and ends up as an unknown option. An absolute path
    // given without its option lands here too and is read as an extension.
    if (arg.size() > 1 && arg[0] == '/') {
      TakeDosSwitch(arg, &line);
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a bad argument further along still fails the whole line.
      line.help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else if (arg == "--headless") {
      line.headless = true;
    } else if (arg == "--realtime") {
      line.realtime = true;
    } else if (arg == "--home") {
      if (!value(&line.home)) return std::nullopt;
    } else if (arg == "--keys") {
      if (!value(&line.keys_file)) return std::nullopt;
    } else if (arg == "--clock") {
      if (!value(&line.clock_start)) return std::nullopt;
    } else if (arg == "--shot") {
      if (!value(&line.shot_file)) return std::nullopt;
    } else if (arg == "--linger") {
      std::string text;
      if (!value(&text)) return std::nullopt;
      char* end = nullptr;
      line.linger_s = std::strtod(text.c_str(), &end);
      // An end pointer short of the terminator means text after the number. Writing the test as
      // !(x >= 0) also turns down NaN, for which x < 0 would be false; infinity fails the upper
      // limit.
      if (text.empty() || *end != '\0' || !(line.linger_s >= 0) || line.linger_s > 1e7) {
        *error = "--linger needs a number of seconds, not \"" + text + "\"";
        return std::nullopt;
      }
    } else if (arg == "--inhibit-guard") {
      std::string text;
      if (!value(&text)) return std::nullopt;
      char* end = nullptr;
      const long guard = std::strtol(text.c_str(), &end, 10);
      // 998001 is 999 * 999, the largest product of two three-digit numbers. The check is made on
      // the long, before the cast, and a number too big for strtol comes back as a limit of long
      // and fails it as well.
      if (text.empty() || *end != '\0' || guard < 1 || guard > 999L * 999L) {
        *error = "--inhibit-guard needs a whole number from 1 to 998001, not \"" + text + "\"";
        return std::nullopt;
      }
      line.inhibit_guard = static_cast<int>(guard);
    } else if (arg.size() == 6 && arg.rfind("--com", 0) == 0 && arg[5] >= '1' && arg[5] <= '4') {
      // The digit picks the array slot: "--com3" fills com[2]. The device text itself is not
      // examined here.
      if (!value(&line.com[arg[5] - '1'])) return std::nullopt;
    } else {
      *error = "unknown option \"" + arg + "\" (see --help)";
      return std::nullopt;
    }
  }
  return line;
}

std::string StationHome(const CommandLine& line) {
  if (!line.home.empty()) return line.home;
  // An environment variable that is set but empty counts as unset, here and for HOME below; with
  // neither, the result is "./.kivu".
  if (const char* env = std::getenv("KIVU_HOME"); env && *env) return env;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.kivu";
}

platform::DeviceOptions DeviceOptionsOf(const CommandLine& line) {
  // Serial devices, linger time, shot file and inhibit key are not carried over; whoever needs
  // them takes them from the CommandLine.
  platform::DeviceOptions options;
  options.headless = line.headless;
  options.clock_start = line.clock_start;
  options.realtime = line.realtime;
  options.keys_file = line.keys_file;
  options.station_dir = StationHome(line);
  options.seed_dir = platform::BundledStationDir();
  return options;
}

std::string CommandLineHelp() {
  // A raw string, so the backslashes in the DOS paths stand for themselves and line breaks and
  // spacing appear as typed.
  return R"(usage: kivu [/B] [/XXX] [options]

  /B              reload the station data from BAKS\BACKUP.BK at start
  /XXX            use the configuration file \CFIG790.XXX (default KIV)

  --home DIR      station directory (default $KIVU_HOME, else ~/.kivu);
                  created on first use and seeded from the installed data
                  ($KIVU_DATA_DIR overrides it), without a configuration
  --com1 SPEC     device of COM1 (likewise --com2 .. --com4). SPEC is a serial
                  device path (/dev/ttyUSB0), tcp:HOST:PORT, gpsd:HOST:PORT
                  (the GPS sentences of a gpsd; gpsd: is 127.0.0.1:2947),
                  dxcluster:HOST:PORT (a telnet DX-cluster node, logged into
                  with the own call; ?call=CALL gives another), pty (a new
                  pseudo-terminal for another program), sim:FILE (the
                  built-in TNC emulator replaying the monitor lines of FILE,
                  which must exist; sim:FILE?tx=PATH names its transcript,
                  default FILE.tx; &df=UNIT adds a DF unit that sends the
                  lines of UNIT and signals each on DSR), kiss:DEVICE or
                  kiss-tcp:HOST:PORT (a KISS modem behind a TNC in the
                  program), or
                  tcp:HOST:PORT?login=TEXT&keepalive=S&transmit=1 (a server
                  of monitor lines; {CALL} in TEXT is the own call)
  --headless      run without a window, on a simulated clock
  --clock T       start the simulated clock at T (YYYY-MM-DDTHH:MM:SS, the
                  station's local time; UTC is T minus the configured offset)
  --realtime      with --headless: run on the host clock instead
  --keys FILE     read key strokes from a key script (- for standard input)
  --linger S      after the key script, run S more seconds, then exit
  --shot FILE     write the visible page to a PNG file at exit
  --inhibit-guard N
                  the key a remote transmit-inhibit packet must carry
                  (the product of two three-digit numbers)
  --help          this text
  --version       the program's name and version
)";
}

}  // namespace kivu
