// The two links tncsim serves: a pseudo-terminal, and a TCP listening socket
// on 127.0.0.1 taking one client at a time.  Both wake on input, on a signal
// or every few milliseconds so that replayed lines go out on time.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <iostream>
#include <utility>
#include <vector>

#include "shared/platform/serial_kinds.h"
#include "tools/devsim/sim_link.h"
#include "tools/tncsim/tncsim.h"

namespace tncsim {
namespace {

constexpr int kStepMs = 10;

// Waits for input on any of the descriptors (-1 entries ignored) for one
// step; true when stop_fd turned readable.
bool WaitStep(int stop_fd, std::vector<int> fds) {
  std::vector<pollfd> ready{{stop_fd, POLLIN, 0}};
  for (int fd : fds)
    if (fd >= 0) ready.push_back({fd, POLLIN, 0});
  ::poll(ready.data(), ready.size(), kStepMs);
  return (ready[0].revents & POLLIN) != 0;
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

int RunOnPty(Tnc& tnc) {
  bool linked = false;
  return devsim::RunOnPty("tncsim", [&](std::string_view input, double now_s) {
    if (!std::exchange(linked, true)) tnc.linked(now_s);
    tnc.input(input, now_s);
    return tnc.output(now_s);
  });
}

int RunOnTcp(Tnc& tnc, platform::Clock& clock, int port, int stop_fd) {
  const int listen_fd = devsim::ListenLocal(&port, "tncsim");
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
