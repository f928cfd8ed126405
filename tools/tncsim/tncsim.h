#pragma once
// tncsim: the TNC emulator on real time, over a pseudo-terminal or a TCP
// listening socket on 127.0.0.1, for a station (or any terminal program) to
// talk to as if it were a TNC on a serial line.
#include <string>
#include <string_view>

#include "shared/platform/clock.h"
#include "shared/platform/kiss_simulator.h"
#include "shared/platform/line_server_simulator.h"
#include "shared/platform/tnc_emulator.h"

namespace tncsim {

struct Options {
  bool tcp = false;   // else a pty
  bool kiss = false;   // --kiss: a KISS TNC, else a text-mode one
  bool lines = false;  // --lines: a server of monitor lines
  int tcp_port = 0;   // 0: any free port (told on standard output)
  std::string tx_path;  // "" -> REPLAYFILE.tx
  std::string replay_path;
  bool help = false;     // --help: the usage, nothing else
  bool version = false;  // --version
};

// The command line; false with a message for bad usage.
bool ParseOptions(int argc, char** argv, Options* options, std::string* error);

// What tncsim serves on its link, on the time clock.elapsed().
class Tnc {
 public:
  virtual ~Tnc() = default;
  virtual void linked(double now_s) = 0;  // a client connected, or the pty is made
  virtual void input(std::string_view bytes, double now_s) = 0;
  virtual std::string output(double now_s) = 0;
};

// Any of the platform's simulators as the Tnc (the text-mode TNC has no
// link to see).
template <class Simulator>
class SimulatedTnc final : public Tnc {
 public:
  explicit SimulatedTnc(Simulator& tnc) : tnc_(tnc) {}
  void linked(double now_s) override {
    if constexpr (requires { tnc_.linked(now_s); }) tnc_.linked(now_s);
  }
  void input(std::string_view bytes, double now_s) override { tnc_.input(bytes, now_s); }
  std::string output(double now_s) override { return tnc_.output(now_s); }

 private:
  Simulator& tnc_;
};

// The pty runs until Ctrl-C or SIGTERM; the TCP link until stop_fd (a
// signalfd for SIGINT/SIGTERM) becomes readable.  The exit status.
int RunOnPty(Tnc& tnc);
int RunOnTcp(Tnc& tnc, platform::Clock& clock, int port, int stop_fd);

}  // namespace tncsim
