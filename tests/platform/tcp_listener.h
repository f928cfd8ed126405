#pragma once
// A listening socket on 127.0.0.1 for port tests, and patient reads of a
// port and of a descriptor (a socket or a pty's master side).
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "shared/platform/serial_port.h"

namespace platform::testing {

using Steady = std::chrono::steady_clock;
inline constexpr auto kPatience = std::chrono::seconds(3);

// A socket listening on 127.0.0.1:port, 0 a free one (port() 0 when it
// could not); socket_flags such as SOCK_NONBLOCK.
class Listener {
 public:
  explicit Listener(int socket_flags = 0, int port = 0) {
    fd_ = socket(AF_INET, SOCK_STREAM | socket_flags, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t size = sizeof address;
    const int on = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd_, 4) != 0) return;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
  }
  ~Listener() { stop(); }
  void stop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  std::string spec() const { return "tcp:127.0.0.1:" + std::to_string(port_); }
  // A pending connection, or -1 when none comes within wait_ms.
  int accept_within(int wait_ms) const {
    pollfd ready{fd_, POLLIN, 0};
    if (::poll(&ready, 1, wait_ms) <= 0) return -1;
    return ::accept(fd_, nullptr, nullptr);
  }
  int port() const { return port_; }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Polls the port until it gives a notice, or patience runs out.
inline std::string NextNotice(SerialPort& port) {
  for (const auto until = Steady::now() + kPatience; Steady::now() < until;) {
    port.waiting();
    if (std::string notice = port.take_notice(); !notice.empty()) return notice;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return "";
}

inline std::string ReadPort(SerialPort& port, std::size_t count) {
  std::string got;
  for (const auto until = Steady::now() + kPatience; got.size() < count && Steady::now() < until;) {
    got += port.read(static_cast<int>(count - got.size()));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return got;
}

// Up to count bytes received on fd within patience; meanwhile (when given)
// runs between the polls, say to let the other end's port work.
inline std::string ReadFd(int fd, std::size_t count, std::chrono::milliseconds patience = kPatience,
                          const std::function<void()>& meanwhile = {}) {
  std::string got;
  for (const auto until = Steady::now() + patience; got.size() < count && Steady::now() < until;) {
    if (meanwhile) meanwhile();
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, 5) <= 0) continue;
    char chunk[256];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    got.append(chunk, static_cast<std::size_t>(n));
  }
  return got;
}

// Sends all of bytes (what a closed peer does not take is lost).
inline void Send(int fd, const std::string& bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const ssize_t n = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
    if (n <= 0) return;
    at += static_cast<std::size_t>(n);
  }
}

// Everything the port passes on within ms of real time.
inline std::string Drain(SerialPort& port, int ms = 150) {
  std::string got;
  for (const auto until = Steady::now() + std::chrono::milliseconds(ms); Steady::now() < until;) {
    got += port.read(static_cast<int>(SerialPort::kBufferSize));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return got;
}

// Everything the descriptor receives within ms of real time.
inline std::string Received(int fd, int ms = 100) {
  std::string got;
  for (const auto until = Steady::now() + std::chrono::milliseconds(ms); Steady::now() < until;) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, 5) <= 0) continue;
    char chunk[512];
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) break;
    got.append(chunk, static_cast<std::size_t>(n));
  }
  return got;
}

}  // namespace platform::testing
