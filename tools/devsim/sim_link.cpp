#include "tools/devsim/sim_link.h"

#include <poll.h>
#include <unistd.h>

#include <charconv>
#include <iostream>
#include <iterator>

#include "shared/platform/clock.h"
#include "shared/platform/serial_port.h"
#include "shared/platform/stop_signals.h"

namespace devsim {
namespace {

constexpr int kStepMs = 10;

}  // namespace

// A shell starts background jobs with SIGINT ignored, and an ignored signal
// never reaches the descriptor, so the default disposition comes back first.
bool WantsHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

bool Number(std::string_view text, double* value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return error == std::errc() && end == text.data() + text.size();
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
    pollfd ready[2] = {{stop_fd, POLLIN, 0}, {port->wait_fd(), POLLIN, 0}};
    ::poll(ready, port->wait_fd() >= 0 ? 2 : 1, kStepMs);
    if (ready[0].revents & POLLIN) break;
    const std::string input = port->read(static_cast<int>(platform::SerialPort::kBufferSize));
    if (const std::string out = device(input, clock.elapsed() - start_s); !out.empty()) port->write(out);
    for (std::string notice = port->take_notice(); !notice.empty(); notice = port->take_notice())
      std::cerr << program << ": " << notice << "\n";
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
