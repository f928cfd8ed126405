// "tcp:HOST:PORT": a client connection standing in for a serial line — a TNC
// on the network (a TCP-to-serial bridge, a soundcard TNC, tncsim --tcp) or a
// server of monitor lines.  The address is resolved once, when the port is
// opened, so that the main loop never waits on a name server.  What is
// written while the first connection is being made is held (up to the
// link's queue) and sent once it is made, so that the TNC's set-up at start
// is not lost.  A failed attempt or a dropped link is told once and retried at
// most every reconnect_s of real time; what is written while the link is
// down is lost, as on an unplugged cable, and the link coming back is
// reported as relinked for the station to set the TNC up again.
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "shared/platform/error_numbers.h"
#include "shared/platform/serial_kinds.h"

namespace platform::serial {
namespace {

constexpr double kConnectTimeout_s = 10.0;
constexpr int kMaxPort = 65535;

struct Address {
  sockaddr_storage storage{};
  socklen_t size = 0;
  int family = AF_UNSPEC;
};

class TcpPort final : public SerialPort {
 public:
  TcpPort(const std::string& spec, const Address& address, const SerialRetry& retry, std::size_t buffer_size)
      : SerialPort(spec, buffer_size), address_(address), retry_(retry) {
    SerialPort::set_dtr(true);
    SerialPort::set_rts(true);
    start_attempt();
  }

  void write(std::string_view text) override {
    if (state_ == State::kConnecting) check_attempt();
    if (state_ != State::kUp) return hold_or_drop(text);
    if (holding_for_relink()) return;
    bool dropped = false;
    std::string why;
    if (!link_.send(text, &dropped, &why)) return lost(why);
    if (dropped) fail(kDeviceIoError);
  }
  bool tx_empty() override { return link_.idle(); }
  int wait_fd() const override { return link_.fd(); }
  bool linked() const override { return state_ == State::kUp; }
  std::string describe() const override {
    if (state_ == State::kUp) return spec() + " linked";
    return spec() + (state_ == State::kConnecting ? " connecting" : " down, reconnecting");
  }

 protected:
  void poll() override {
    if (state_ == State::kDown && SteadyNow() >= next_attempt_s_) start_attempt();
    if (state_ == State::kConnecting) check_attempt();
    if (state_ != State::kUp) return;
    std::string bytes, why;
    const bool alive = link_.flush(&why) && link_.drain(&bytes, &why);
    receive(bytes);
    if (!alive) lost(why);
  }

 private:
  enum class State { kDown, kConnecting, kUp };

  // Before the first link the text waits for it; afterwards a link that is
  // down loses it, told once as an I/O error (the outage itself is a notice).
  void hold_or_drop(std::string_view text) {
    if (first_link_ && held_.size() + text.size() <= FdLink::kMaxQueued) {
      held_.append(text);
      return;
    }
    if (write_reported_) return;
    write_reported_ = true;
    fail(kDeviceIoError);
  }

  void start_attempt() {
    attempt_s_ = SteadyNow();
    next_attempt_s_ = attempt_s_ + retry_.reconnect_s;
    const int fd = socket(address_.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return failed(ErrnoText(errno));
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);  // characters go out as typed
    link_.adopt(fd, true);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address_.storage), address_.size) == 0)
      return linked();
    if (errno == EINPROGRESS) {
      state_ = State::kConnecting;
      return;
    }
    failed(ErrnoText(errno));
  }

  void check_attempt() {
    pollfd ready{link_.fd(), POLLOUT, 0};
    if (::poll(&ready, 1, 0) <= 0) {
      if (SteadyNow() - attempt_s_ > kConnectTimeout_s) failed("no answer");
      return;
    }
    int error_number = 0;
    socklen_t size = sizeof error_number;
    getsockopt(link_.fd(), SOL_SOCKET, SO_ERROR, &error_number, &size);
    if (error_number == 0) return linked();
    failed(ErrnoText(error_number));
  }

  void linked() {
    state_ = State::kUp;
    write_reported_ = false;
    outage_told_ = false;
    notice(spec() + " linked");
    if (!first_link_) return relinked();
    first_link_ = false;
    bool dropped = false;
    std::string why;
    const bool alive = link_.send(held_, &dropped, &why);
    held_.clear();
    if (!alive) lost(why);
  }

  // An attempt that did not connect: told once per outage.  What was held for
  // the first link is lost with it.
  void failed(const std::string& why) {
    link_.close();
    state_ = State::kDown;
    drop_held();
    if (!outage_told_) notice(spec() + " cannot connect (" + why + "), retrying");
    outage_told_ = true;
  }

  void lost(const std::string& why) {
    link_.close();
    state_ = State::kDown;
    drop_held();
    notice(spec() + " link lost, reconnecting");
    outage_told_ = true;
  }

  void drop_held() {
    first_link_ = false;
    if (held_.empty()) return;
    held_.clear();
    write_reported_ = true;
    fail(kDeviceIoError);
  }

  Address address_;
  SerialRetry retry_;
  FdLink link_;
  State state_ = State::kDown;
  double attempt_s_ = 0;
  double next_attempt_s_ = 0;
  bool outage_told_ = false;
  bool write_reported_ = false;
  bool first_link_ = true;  // no attempt has failed yet: writes wait for the link
  std::string held_;        // written before the first link
};

// "tcp:HOST:PORT", HOST possibly a bracketed IPv6 address.
bool SplitSpec(const std::string& spec, std::string* host, std::string* port) {
  const std::string rest = spec.substr(4);
  const std::size_t colon = rest.rfind(':');
  if (colon == std::string::npos) return false;
  *host = rest.substr(0, colon);
  *port = rest.substr(colon + 1);
  if (host->size() >= 2 && host->front() == '[' && host->back() == ']')
    *host = host->substr(1, host->size() - 2);
  if (host->empty() || port->empty() || port->size() > 5) return false;
  if (port->find_first_not_of("0123456789") != std::string::npos) return false;
  const int number = std::stoi(*port);
  return number >= 1 && number <= kMaxPort;
}

bool Resolve(const std::string& host, const std::string& port, Address* address, std::string* why) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (const int status = getaddrinfo(host.c_str(), port.c_str(), &hints, &found); status != 0) {
    *why = gai_strerror(status);
    return false;
  }
  std::memcpy(&address->storage, found->ai_addr, found->ai_addrlen);
  address->size = found->ai_addrlen;
  address->family = found->ai_family;
  freeaddrinfo(found);
  return true;
}

}  // namespace

std::unique_ptr<SerialPort> OpenTcpPort(const std::string& spec, const SerialRetry& retry, std::string* error,
                                        std::size_t buffer_size) {
  std::string host, port, why;
  if (!SplitSpec(spec, &host, &port)) {
    *error = spec + ": give tcp:HOST:PORT with a port number 1-65535";
    return nullptr;
  }
  Address address;
  if (!Resolve(host, port, &address, &why)) {
    *error = spec + ": " + why;
    return nullptr;
  }
  return std::make_unique<TcpPort>(spec, address, retry, buffer_size);
}

}  // namespace platform::serial
