// tncsim [--pty | --tcp PORT] [--tx TRANSCRIPT] REPLAYFILE
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/tncsim/tncsim.h"

namespace tncsim {
namespace {

constexpr const char* kUsage =
    "usage: tncsim [--pty | --tcp PORT] [--tx TRANSCRIPT] REPLAYFILE\n"
    "       tncsim --help | --version\n"
    "  Emulates a TAPR-2 style TNC: replays the monitor lines of REPLAYFILE (each\n"
    "  optionally led by \"@SECONDS \") and answers commands after Ctrl-C.  What is\n"
    "  sent goes to TRANSCRIPT (default REPLAYFILE.tx).  --pty (the default) makes a\n"
    "  pseudo-terminal and prints its path; --tcp listens on 127.0.0.1:PORT for one\n"
    "  client at a time.  Ends on Ctrl-C or SIGTERM.  REPLAYFILE must exist\n"
    "  (/dev/null replays nothing).\n";

#ifndef KIVU_VERSION
#define KIVU_VERSION "unknown"
#endif

bool Refuse(std::string* error, const std::string& text) {
  *error = text;
  return false;
}

bool ParsePort(const std::string& text, int* port) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  *port = std::stoi(text);
  return *port >= 1 && *port <= 65535;
}

// A descriptor that turns readable on SIGINT or SIGTERM, which are then no
// longer delivered the ordinary way.  A shell starts background jobs with
// SIGINT ignored, and an ignored signal never reaches the descriptor, so the
// default disposition comes back first.
int StopDescriptor() {
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  if (sigprocmask(SIG_BLOCK, &signals, nullptr) != 0) return -1;
  return signalfd(-1, &signals, SFD_CLOEXEC);
}

bool ReadReplay(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream all;
  all << in.rdbuf();
  *text = all.str();
  return true;
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options* options, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      options->help = true;
      return true;
    } else if (arg == "--version") {
      options->version = true;
      return true;
    } else if (arg == "--pty") {
      options->tcp = false;
    } else if (arg == "--tcp" && has_value) {
      options->tcp = true;
      if (!ParsePort(argv[++i], &options->tcp_port)) return Refuse(error, "--tcp needs a port 1-65535");
    } else if (arg == "--tx" && has_value) {
      options->tx_path = argv[++i];
    } else if (arg.starts_with("-") || !options->replay_path.empty()) {
      return Refuse(error, "unexpected argument " + arg);
    } else {
      options->replay_path = arg;
    }
  }
  if (options->replay_path.empty()) return Refuse(error, "no replay file given");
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
  if (!tncsim::ReadReplay(options.replay_path, &replay)) {
    std::cerr << "tncsim: there is no replay file " << options.replay_path << "\n";
    return 2;
  }
  std::ofstream transcript(options.tx_path, std::ios::out | std::ios::trunc);
  if (!transcript) std::cerr << "tncsim: cannot write the transcript " << options.tx_path << "\n";
  platform::TncEmulator tnc(platform::TncEmulator::ParseReplay(replay),
                            transcript ? &transcript : nullptr);
  const int stop_fd = tncsim::StopDescriptor();
  if (stop_fd < 0) {
    std::cerr << "tncsim: cannot watch for signals\n";
    return 1;
  }
  platform::Clock clock = platform::Clock::Real();
  const int status = options.tcp ? tncsim::RunOnTcp(tnc, clock, options.tcp_port, stop_fd)
                                 : tncsim::RunOnPty(tnc, clock, stop_fd);
  ::close(stop_fd);
  return status;
}
