// tncsim [--kiss | --lines] [--pty | --tcp PORT] [--tx TRANSCRIPT] REPLAYFILE
#include <unistd.h>

#include <fstream>
#include <iostream>

#include "shared/platform/stop_signals.h"
#include "tools/devsim/sim_link.h"
#include "tools/tncsim/tncsim.h"

namespace tncsim {
namespace {

constexpr const char* kUsage =
    "usage: tncsim [--kiss | --lines] [--pty | --tcp PORT] [--tx TRANSCRIPT] REPLAYFILE\n"
    "       tncsim --help | --version\n"
    "  Emulates a TAPR-2 style TNC: replays the monitor lines of REPLAYFILE (each\n"
    "  optionally led by \"@SECONDS \") and answers commands after Ctrl-C.  What is\n"
    "  sent goes to TRANSCRIPT (default REPLAYFILE.tx).  --pty (the default) makes a\n"
    "  pseudo-terminal and prints its path; --tcp listens on 127.0.0.1:PORT for one\n"
    "  client at a time (PORT 0: any free port, printed).  Ends on Ctrl-C or\n"
    "  SIGTERM.  REPLAYFILE must exist (/dev/null replays nothing).\n"
    "  --kiss: a KISS TNC instead (for kivu's kiss: and kiss-tcp: ports): the\n"
    "  replayed lines go out as AX.25 UI frames, the host's frames are the\n"
    "  transmitted packets, heard back through their first digipeater.  A kivu\n"
    "  on a simulated clock is followed step by step.\n"
    "  --lines (with --tcp): a server of monitor lines (for kivu's\n"
    "  tcp:HOST:PORT?OPTIONS ports): a \"#\" greeting, then the replayed lines at\n"
    "  their times after the client's login (its first line); the client's\n"
    "  lines go to TRANSCRIPT.\n";

#ifndef KIVU_VERSION
#define KIVU_VERSION "unknown"
#endif

// Stores the message and returns false, so that a check can refuse the command line in one return
// statement.
bool Refuse(std::string* error, const std::string& text) {
  *error = text;
  return false;
}

// At most five characters, all digits, so stoi can neither throw nor overflow: "99999" converts
// and then fails the range check, "-1" fails on its sign, "00080" is port 80.
bool ParsePort(const std::string& text, int* port) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  *port = std::stoi(text);
  return *port >= 0 && *port <= 65535;
}

}  // namespace

// Reads the arguments from left to right; the checks that need the whole line wait until after the
// loop, since options may come in any order.
bool ParseOptions(int argc, char** argv, Options* options, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that lacks its value matches no branch of its own and ends as an unexpected
    // argument, because it starts with "-".
    const bool has_value = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      // Returning here skips the checks below, so --help needs no replay file; arguments after it
      // are not read.
      options->help = true;
      return true;
    } else if (arg == "--version") {
      options->version = true;
      return true;
    } else if (arg == "--pty") {
      // The last of --pty and --tcp wins.
      options->tcp = false;
    } else if (arg == "--tcp" && has_value) {
      options->tcp = true;
      if (!ParsePort(argv[++i], &options->tcp_port)) return Refuse(error, "--tcp needs a port 0-65535");
    } else if (arg == "--kiss") {
      options->kiss = true;
    } else if (arg == "--lines") {
      options->lines = true;
    } else if (arg == "--tx" && has_value) {
      options->tx_path = argv[++i];
    } else if (arg.starts_with("-") || !options->replay_path.empty()) {
      return Refuse(error, "unexpected argument " + arg);
    } else {
      options->replay_path = arg;
    }
  }
  if (options->replay_path.empty()) return Refuse(error, "no replay file given");
  if (options->kiss && options->lines) return Refuse(error, "--kiss and --lines do not go together");
  if (options->lines && !options->tcp) return Refuse(error, "--lines serves on --tcp PORT only");
  // "day.txt" gives "day.txt.tx".
  if (options->tx_path.empty()) options->tx_path = options->replay_path + ".tx";
  return true;
}

}  // namespace tncsim

int main(int argc, char** argv) {
  tncsim::Options options;
  std::string error;
  if (!tncsim::ParseOptions(argc, argv, &options, &error)) {
    std::cerr << "tncsim: " << error << "\n" << tncsim::kUsage;
    return 2;
  }
  if (options.help) {
    std::cout << tncsim::kUsage;
    return 0;
  }
  if (options.version) {
    std::cout << "tncsim " << KIVU_VERSION << "\n";
    return 0;
  }
  std::string replay;
  if (!devsim::ReadWholeFile(options.replay_path, &replay)) {
    std::cerr << "tncsim: there is no replay file " << options.replay_path << "\n";
    return 2;
  }
  // Opened only once the replay file has been read, so a wrong replay path leaves an earlier
  // transcript as it was; trunc then empties it.
  std::ofstream transcript(options.tx_path, std::ios::out | std::ios::trunc);
  if (!transcript) std::cerr << "tncsim: cannot write the transcript " << options.tx_path << "\n";
  // A transcript that cannot be opened does not end the run: the emulators get a null pointer in
  // its place.
  std::ostream* tx = transcript ? &transcript : nullptr;
  // All three emulators are built, each from its own parse of the replay, but only the one chosen
  // below is served.
  platform::TncEmulator text_tnc(platform::TncEmulator::ParseReplay(replay), tx);
  platform::KissSimulator kiss_tnc(platform::TncEmulator::ParseReplay(replay), tx, &std::cerr);
  platform::LineServerSimulator line_server(platform::TncEmulator::ParseReplay(replay), tx);
  // The links keep references, so the emulators must be declared before them and outlive them.
  tncsim::SimulatedTnc text_link(text_tnc);
  tncsim::SimulatedTnc kiss_link(kiss_tnc);
  tncsim::SimulatedTnc lines_link(line_server);
  // The three links are unrelated instantiations that share only the base Tnc; without the casts
  // the conditional would have no common type.
  tncsim::Tnc& tnc = options.kiss ? static_cast<tncsim::Tnc&>(kiss_link)
                     : options.lines ? static_cast<tncsim::Tnc&>(lines_link)
                                     : text_link;
  if (!options.tcp) return tncsim::RunOnPty(tnc);
  // Made for TCP only, as RunOnPty takes no descriptor. RunOnTcp polls it but leaves it open, so
  // it is closed here.
  const int stop_fd = platform::StopSignalDescriptor();
  if (stop_fd < 0) {
    std::cerr << "tncsim: cannot watch for signals\n";
    return 1;
  }
  platform::Clock clock = platform::Clock::Real();
  const int status = tncsim::RunOnTcp(tnc, clock, options.tcp_port, stop_fd);
  ::close(stop_fd);
  return status;
}
