#pragma once
// tncsim: the TNC emulator on real time, over a pseudo-terminal or a TCP
// listening socket on 127.0.0.1, for a station (or any terminal program) to
// talk to as if it were a TNC on a serial line.
#include <string>

#include "shared/platform/clock.h"
#include "shared/platform/tnc_emulator.h"

namespace tncsim {

struct Options {
  bool tcp = false;  // else a pty
  int tcp_port = 0;
  std::string tx_path;  // "" -> REPLAYFILE.tx
  std::string replay_path;
  bool help = false;     // --help: the usage, nothing else
  bool version = false;  // --version
};

// The command line; false with a message for bad usage.
bool ParseOptions(int argc, char** argv, Options* options, std::string* error);

// Each runs until stop_fd (a signalfd for SIGINT/SIGTERM) becomes readable;
// the exit status.  The emulator's time is clock.elapsed().
int RunOnPty(platform::TncEmulator& tnc, platform::Clock& clock, int stop_fd);
int RunOnTcp(platform::TncEmulator& tnc, platform::Clock& clock, int port, int stop_fd);

}  // namespace tncsim
