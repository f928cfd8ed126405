/*
 * Moves bytes through a non-blocking descriptor that FdLink owns, and sets up terminals for such
 * use. Outgoing text waits in one queue, which send fills and flush empties as far as the kernel
 * allows, so a caller must keep flushing until the link is idle. Drain and flush return false once
 * the link has ended but leave the descriptor open; closing it is up to the caller.
 */
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "shared/platform/serial_kinds.h"

namespace platform::serial {
namespace {

constexpr std::size_t kReadChunk = 4096;
constexpr std::size_t kMaxReadPerDrain = 16 * 1024;  // the rest waits in the kernel for the next pass

struct BaudRate {
  int baud;
  speed_t speed;
};

constexpr BaudRate kBaudRates[] = {
    {50, B50},       {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},     {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},   {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

}  // namespace

void FdLink::adopt(int fd, bool socket) {
  close();
  fd_ = fd;
  socket_ = socket;
}

void FdLink::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // Unsent bytes go with the descriptor, so none of them reach the next one adopted.
  out_.clear();
}

bool FdLink::drain(std::string* bytes, std::string* why) {
  char chunk[kReadChunk];
  // The cap is tested before each read, so a pass can overshoot it: with 16383 bytes in, another
  // 4096 may still come. Bytes read before a failure stay in *bytes, so they are worth taking even
  // on false.
  for (std::size_t total = 0; fd_ >= 0 && total < kMaxReadPerDrain;) {
    const ssize_t got = ::read(fd_, chunk, sizeof chunk);
    if (got > 0) {
      bytes->append(chunk, static_cast<std::size_t>(got));
      total += static_cast<std::size_t>(got);
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    *why = got == 0 ? "hung up" : ErrnoText(errno);
    return false;
  }
  return true;
}

bool FdLink::send(std::string_view text, bool* dropped, std::string* why) {
  // With 65000 bytes queued there is room for 536, so a 1000-byte text loses its last 464.
  const std::size_t room = kMaxQueued - std::min(out_.size(), kMaxQueued);
  *dropped = text.size() > room;
  out_.append(text.substr(0, room));
  return flush(why);
}

bool FdLink::flush(std::string* why) {
  while (fd_ >= 0 && !out_.empty()) {
    // With MSG_NOSIGNAL a closed peer gives EPIPE here, not a SIGPIPE that would by default end
    // the process.
    const ssize_t sent = socket_ ? ::send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL)
                                 : ::write(fd_, out_.data(), out_.size());
    if (sent > 0) {
      out_.erase(0, static_cast<std::size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    *why = sent == 0 ? "hung up" : ErrnoText(errno);
    return false;
  }
  return true;
}

double SteadyNow() {
  using namespace std::chrono;
  // Counts from an arbitrary start, so only the difference between two calls means anything.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool BaudSpeed(int baud, speed_t* speed) {
  for (const BaudRate& rate : kBaudRates) {
    if (rate.baud != baud) continue;
    *speed = rate.speed;
    return true;
  }
  return false;
}

bool MakeRaw(int fd, speed_t speed, std::string* why) {
  termios mode{};
  if (tcgetattr(fd, &mode) != 0) {
    *why = ErrnoText(errno);
    return false;
  }
  cfmakeraw(&mode);
  mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  mode.c_cflag |= CS8 | CLOCAL | CREAD;
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  // One byte satisfies a read, so that with O_NONBLOCK "nothing yet" is
  // EAGAIN and a read of 0 means the line hung up.
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  if (cfsetispeed(&mode, speed) != 0 || cfsetospeed(&mode, speed) != 0 ||
      tcsetattr(fd, TCSANOW, &mode) != 0) {
    *why = ErrnoText(errno);
    return false;
  }
  return true;
}

std::string ErrnoText(int error_number) { return std::strerror(error_number); }

}  // namespace platform::serial
