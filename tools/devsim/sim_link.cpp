/*
 * Gives the simulators their shared argument, file, socket and output helpers, and one polling
 * loop that serves a device on a pseudo-terminal. RunOnPty blocks until a stop signal, feeding the
 * callback whatever arrived and writing back what it returns. Nothing here keeps state between
 * calls, so whatever a device must remember lives in or behind its callback.
 */
#include "tools/devsim/sim_link.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "shared/platform/clock.h"
#include "shared/platform/serial_port.h"
#include "shared/platform/stop_signals.h"

namespace devsim {
namespace {

#ifndef KIVU_VERSION
#define KIVU_VERSION "unknown"
#endif

constexpr int kStepMs = 10;
constexpr int kBacklog = 8;

}  // namespace

bool WantsHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

// Help is looked for along the whole line before --version is considered, so "--version --help"
// prints the usage.
bool AnswersHelpOrVersion(int argc, char** argv, const char* program, const char* usage) {
  if (WantsHelp(argc, argv)) {
    std::cout << usage;
    return true;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--version") {
      std::cout << program << " " << KIVU_VERSION << "\n";
      return true;
    }
  }
  return false;
}

bool Number(std::string_view text, double* value) {
  // from_chars takes no leading blank or plus sign and stops at the first character it cannot use:
  // "12x" parses as 12 and is refused by the end check, with *value already changed. It also
  // accepts "inf" and "nan", hence the isfinite test.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(*value);
}

bool ReadWholeFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream all;
  // An empty file sets the fail bit on the string stream, not on the file, so the result is still
  // true with empty text.
  all << in.rdbuf();
  *text = all.str();
  return true;
}

int ListenLocal(int* port, const char* program) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  const int on = 1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(*port));
  socklen_t size = sizeof address;
  // The chain stops at the first call that fails, so errno belongs to that call. getsockname comes
  // last because only a bound socket can tell which port the kernel picked for port 0.
  if (fd < 0 || setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
      bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, kBacklog) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    std::cerr << program << ": cannot listen on 127.0.0.1:" << *port << ": " << std::strerror(errno) << "\n";
    if (fd >= 0) ::close(fd);
    return -1;
  }
  *port = ntohs(address.sin_port);
  return fd;
}

int RunOnPty(const char* program, const Device& device) {
  platform::Clock clock = platform::Clock::Real();
  std::string error;
  auto port = platform::OpenSerialPort("pty", 9600, clock, &error);
  if (!port) {
    std::cerr << program << ": " << error << "\n";
    return 1;
  }
  const int stop_fd = platform::StopSignalDescriptor();
  if (stop_fd < 0) {
    std::cerr << program << ": cannot watch for signals\n";
    return 1;
  }
  std::cout << port->take_notice() << std::endl;
  const double start_s = clock.elapsed();
  for (;;) {
    // Built anew each turn, so revents are zero if poll fails. The stop descriptor comes first so
    // that a count of 1 leaves out a port without a descriptor.
    pollfd ready[2] = {{stop_fd, POLLIN, 0}, {port->wait_fd(), POLLIN, 0}};
    ::poll(ready, port->wait_fd() >= 0 ? 2 : 1, kStepMs);
    if (ready[0].revents & POLLIN) break;
    const std::string input = port->read(static_cast<int>(platform::SerialPort::kBufferSize));
    // The device is called on every turn, even with empty input, because its output may depend on
    // the time alone.
    if (const std::string out = device(input, clock.elapsed() - start_s); !out.empty()) port->write(out);
    for (std::string notice = port->take_notice(); !notice.empty(); notice = port->take_notice())
      std::cerr << program << ": " << notice << "\n";
    if (port->take_error() != 0) std::cerr << program << ": the pty is not being read; output is lost\n";
  }
  ::close(stop_fd);
  return 0;
}

void WriteAll(std::string_view bytes) {
  std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::cout.flush();
}

std::string ReadAllInput() {
  return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
}

}  // namespace devsim
