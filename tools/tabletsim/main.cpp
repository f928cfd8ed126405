// tabletsim [--seven-bits] REPLAYFILE | -
// A digitizer tablet on a pseudo-terminal, in real time: it sends the records
// of a replay file at their times (counted from its start), or each line
// typed on standard input at once, as the tablet sends a click.  For etcher
// (--com1 /dev/pts/N, then FILES-OPEN) or any program that reads a tablet.
#include <poll.h>
#include <unistd.h>

#include <iostream>

#include "shared/platform/clock.h"
#include "shared/platform/serial_port.h"
#include "shared/platform/stop_signals.h"
#include "shared/platform/tablet_replay.h"
#include "tools/devsim/sim_link.h"

namespace {

#ifndef KIVU_VERSION
#define KIVU_VERSION "unknown"
#endif

constexpr const char* kUsage =
    "usage: tabletsim [--seven-bits] REPLAYFILE | -\n"
    "       tabletsim --help | --version\n"
    "  A digitizer tablet on a new pseudo-terminal, whose path it prints.  It sends\n"
    "  the records of REPLAYFILE (\"XXXXX,YYYYY,APn\" a line, each optionally led by\n"
    "  \"@SECONDS \", counted from the start; a line without a time comes a second\n"
    "  after the one before), each ended by a CR; with - it sends each line typed on\n"
    "  standard input at once.  --seven-bits sends 7 data bits with even parity\n"
    "  (the tablet's 7,E,1 setting).  Ends on Ctrl-C or SIGTERM.\n";

constexpr int kStepMs = 10;

struct Options {
  bool seven_bits = false;
  std::string replay;  // "-" for standard input
  bool help = false, version = false;
};

bool ParseOptions(int argc, char** argv, Options* o, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      o->help = true;
    } else if (arg == "--version") {
      o->version = true;
    } else if (arg == "--seven-bits") {
      o->seven_bits = true;
    } else if ((arg.starts_with("-") && arg != "-") || !o->replay.empty()) {
      *error = "unexpected argument " + arg;
      return false;
    } else {
      o->replay = arg;
    }
  }
  if (o->replay.empty() && !o->help && !o->version) {
    *error = "no replay file given (- for standard input)";
    return false;
  }
  return true;
}

// Each byte with the even-parity bit a 7,E,1 line puts in its eighth place.
std::string WithParity(std::string bytes) {
  for (char& c : bytes) {
    const auto low = static_cast<unsigned char>(c & 0x7F);
    c = static_cast<char>(low | (__builtin_popcount(low) % 2 ? 0x80 : 0));
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, &options, &error)) {
    std::cerr << "tabletsim: " << error << "\n" << kUsage;
    return 2;
  }
  if (options.help) {
    std::cout << kUsage;
    return 0;
  }
  if (options.version) {
    std::cout << "tabletsim " << KIVU_VERSION << "\n";
    return 0;
  }
  const bool typed = options.replay == "-";
  std::string text;
  if (!typed && !devsim::ReadWholeFile(options.replay, &text)) {
    std::cerr << "tabletsim: there is no replay file " << options.replay << "\n";
    return 2;
  }
  platform::TabletReplay replay(platform::ParseTabletReplay(text));
  platform::Clock clock = platform::Clock::Real();
  auto port = platform::OpenSerialPort("pty", 9600, clock, &error);
  const int stop_fd = platform::StopSignalDescriptor();
  if (!port || stop_fd < 0) {
    std::cerr << "tabletsim: " << (port ? "cannot watch for signals" : error) << "\n";
    return 1;
  }
  std::cout << port->device_path() << std::endl;  // the path for the other program
  const auto send = [&](const std::string& bytes) {
    if (!bytes.empty()) port->write(options.seven_bits ? WithParity(bytes) : bytes);
  };
  std::string typed_line;
  bool input_open = typed;
  for (;;) {
    pollfd ready[] = {{stop_fd, POLLIN, 0}, {input_open ? 0 : -1, POLLIN, 0}};
    ::poll(ready, 2, kStepMs);
    if (ready[0].revents & POLLIN) break;
    if (ready[1].revents & (POLLIN | POLLHUP)) {
      char chunk[512];
      const ssize_t n = ::read(0, chunk, sizeof chunk);
      if (n <= 0) input_open = false;
      for (ssize_t i = 0; i < n; ++i) {
        if (chunk[i] != '\n') {
          typed_line += chunk[i];
          continue;
        }
        if (!typed_line.empty() && typed_line.back() == '\r') typed_line.pop_back();
        send(typed_line + "\r");
        typed_line.clear();
      }
    }
    send(replay.due(clock.elapsed()));
    port->read(static_cast<int>(platform::SerialPort::kBufferSize));  // a tablet hears nothing
  }
  ::close(stop_fd);
  return 0;
}
