#pragma once
// The command line of kivu: the DOS switches ("/B" reloads the backup, any
// other "/XXX" chooses the configuration-file extension) and the options of
// this machine (station directory, headless runs, serial devices).  etcher
// takes the same line and refuses what only the station program uses.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "shared/platform/devices.h"

namespace kivu {

struct CommandLine {
  bool reload_backup = false;        // "/B"
  std::string config_extension = "KIV";
  std::string home;                  // --home DIR ("" = $KIVU_HOME or ~/.kivu)
  bool headless = false;             // --headless
  std::string keys_file;             // --keys FILE ("-" = standard input)
  std::string clock_start;           // --clock YYYY-MM-DDTHH:MM:SS (headless: simulated clock)
  bool realtime = false;             // --realtime: a headless run on the host clock
  std::array<std::string, 4> com;    // --com1 SPEC .. --com4 SPEC
  double linger_s = 0;               // --linger S
  std::string shot_file;             // --shot FILE.png at exit
  std::optional<int> inhibit_guard;  // --inhibit-guard N: the remote transmit-inhibit key
  bool help = false;                 // --help
  bool version = false;              // --version
};

// Parses argv[1..].  Returns nullopt and sets error for a malformed line.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string* error);
std::string CommandLineHelp();

// The station directory the line names: --home, else $KIVU_HOME, else ~/.kivu.
std::string StationHome(const CommandLine& line);

// The devices the line asks for: headless or not, the clock, the key script,
// the station directory seeded from the bundled one.
platform::DeviceOptions DeviceOptionsOf(const CommandLine& line);

}  // namespace kivu
