// The two links tncsim serves: a pseudo-terminal, and a TCP listening socket
// on 127.0.0.1 taking one client at a time.  Both wake on input, on a signal
// or every few milliseconds so that replayed lines go out on time.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <vector>

#include "shared/platform/serial_kinds.h"
#include "tools/tncsim/tncsim.h"

namespace tncsim {
namespace {

constexpr int kStepMs = 10;
constexpr int kBacklog = 4;

// Waits for input on any of the descriptors (-1 entries ignored) for one
// step; true when stop_fd turned readable.
bool WaitStep(int stop_fd, std::vector<int> fds) {
  std::vector<pollfd> ready{{stop_fd, POLLIN, 0}};
  for (int fd : fds)
    if (fd >= 0) ready.push_back({fd, POLLIN, 0});
  ::poll(ready.data(), ready.size(), kStepMs);
  return (ready[0].revents & POLLIN) != 0;
}

void ShowNotices(platform::SerialPort& port) {
  for (std::string notice = port.take_notice(); !notice.empty(); notice = port.take_notice())
    std::cerr << "tncsim: " << notice << "\n";
  if (port.take_error() != 0) std::cerr << "tncsim: the pty is not being read; output is lost\n";
}

// A listening socket on 127.0.0.1:port (0: any free port, *port then set).
int Listen(int* port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  const int on = 1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(*port));
  socklen_t size = sizeof address;
  if (fd < 0 || setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
      bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, kBacklog) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    std::cerr << "tncsim: cannot listen on 127.0.0.1:" << *port << ": " << std::strerror(errno) << "\n";
    if (fd >= 0) ::close(fd);
    return -1;
  }
  *port = ntohs(address.sin_port);
  return fd;
}

// Takes a waiting connection: the client when there is none yet, else it is
// turned away.
void AcceptClient(int listen_fd, Tnc& tnc, double now_s, platform::serial::FdLink* client) {
  const int fd = accept4(listen_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) return;
  if (client->open()) {
    std::cerr << "tncsim: turned away a second client\n";
    ::close(fd);
    return;
  }
  client->adopt(fd, true);
  std::cerr << "tncsim: client connected\n";
  tnc.linked(now_s);
}

// Passes the client's bytes to the TNC and the TNC's output back; what the
// TNC says while no client is there is lost, as on an unplugged line.
void ServeClient(Tnc& tnc, double now_s, platform::serial::FdLink* client) {
  std::string bytes, why;
  bool alive = client->drain(&bytes, &why);
  tnc.input(bytes, now_s);
  const std::string out = tnc.output(now_s);
  if (!client->open()) return;
  bool dropped = false;
  if (alive) alive = client->send(out, &dropped, &why);
  if (alive) return;
  client->close();
  std::cerr << "tncsim: client left (" << why << ")\n";
}

}  // namespace

int RunOnPty(Tnc& tnc, platform::Clock& clock, int stop_fd) {
  std::string error;
  auto port = platform::OpenSerialPort("pty", 9600, clock, &error);
  if (!port) {
    std::cerr << "tncsim: " << error << "\n";
    return 1;
  }
  std::cout << port->take_notice() << std::endl;  // the path for the other program
  tnc.linked(clock.elapsed());
  while (!WaitStep(stop_fd, {port->wait_fd()})) {
    const double now_s = clock.elapsed();
    tnc.input(port->read(static_cast<int>(platform::SerialPort::kBufferSize)), now_s);
    if (const std::string out = tnc.output(now_s); !out.empty()) port->write(out);
    ShowNotices(*port);
  }
  return 0;
}

int RunOnTcp(Tnc& tnc, platform::Clock& clock, int port, int stop_fd) {
  const int listen_fd = Listen(&port);
  if (listen_fd < 0) return 1;
  std::cout << "tncsim: listening on 127.0.0.1:" << port << std::endl;
  platform::serial::FdLink client;
  while (!WaitStep(stop_fd, {listen_fd, client.fd()})) {
    AcceptClient(listen_fd, tnc, clock.elapsed(), &client);
    ServeClient(tnc, clock.elapsed(), &client);
  }
  ::close(listen_fd);
  return 0;
}

}  // namespace tncsim
