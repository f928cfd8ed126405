/*
 * Holds the buffering shared by the port kinds and picks the kind that a device spec asks for.
 * Reads and line counts first call the kind's poll(), which hands device bytes to receive(); that
 * counts lines, stores the characters and raises an error on overflow. Errors, notices and the
 * relink event wait in the port until the caller takes them, and taking one clears it.
 */
#include "shared/platform/serial_port.h"

#include <algorithm>

#include "shared/platform/error_numbers.h"
#include "shared/platform/serial_kinds.h"

namespace platform {
namespace {

constexpr std::size_t kMaxNotices = 32;  // a port that nobody asks keeps only the latest

bool IsDevicePath(const std::string& spec) { return spec.find('/') != std::string::npos; }

}  // namespace

int SerialPort::waiting() {
  poll();
  return static_cast<int>(buffer_.size());
}

// A negative n counts as 0, and fewer than n characters come back when the buffer holds less. The
// poll still happens, so even read(0) can raise an overflow.
std::string SerialPort::read(int n) {
  poll();
  const std::size_t count = std::min(buffer_.size(), static_cast<std::size_t>(std::max(n, 0)));
  std::string text(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(count));
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(count));
  return text;
}

// Only one number is kept: a later failure replaces one not yet taken.
int SerialPort::take_error() {
  const int error_number = error_;
  error_ = kNoError;
  return error_number;
}

bool SerialPort::take_relinked() {
  const bool was = relinked_;
  relinked_ = false;
  return was;
}

std::string SerialPort::take_notice() {
  if (notices_.empty()) return "";
  std::string text = std::move(notices_.front());
  notices_.pop_front();
  return text;
}

long SerialPort::lines_received() {
  poll();
  return counted_lines();
}

// Like a UART's receive buffer: when full, the oldest characters make room.
void SerialPort::receive(std::string_view bytes) {
  if (bytes.empty()) return;
  // Counted before any trimming, so lines lost to overflow still count. line_open_ outlives the
  // call: CR LF counts once even when split between two calls, and blank lines count nothing.
  for (const char ch : bytes) {
    const bool line_end = ch == '\r' || ch == '\n';
    if (line_end && line_open_) ++lines_received_;
    line_open_ = !line_end;
  }
  std::size_t overflow = buffer_.size() + bytes.size();
  if (overflow <= buffer_size_) {
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    return;
  }
  // With 2000 characters held in a 2048 buffer, 100 more give 2100 - 2048 = 52, so the 52 oldest
  // go. Input larger than the buffer keeps only its tail, and the min() stops the erase at what is
  // held.
  overflow -= buffer_size_;
  if (bytes.size() > buffer_size_) bytes.remove_prefix(bytes.size() - buffer_size_);
  buffer_.erase(buffer_.begin(),
                buffer_.begin() + static_cast<std::ptrdiff_t>(std::min(overflow, buffer_.size())));
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  fail(kCommBufferOverflow);
}

void SerialPort::notice(std::string text) {
  if (notices_.size() >= kMaxNotices) notices_.pop_front();
  notices_.push_back(std::move(text));
}

std::unique_ptr<SerialPort> OpenSerialPort(const std::string& spec, int baud, Clock& clock,
                                           std::string* error) {
  return OpenSerialPort(spec, baud, clock, error, SerialRetry{});
}

std::unique_ptr<SerialPort> OpenSerialPort(const std::string& spec, int baud, Clock& clock,
                                           std::string* error, const SerialRetry& retry) {
  std::string ignored;
  // Callers may pass null; the openers below then write their message to a local string.
  if (!error) error = &ignored;
  if (spec == "pty") return serial::OpenPtyPort(spec, baud, error);
  if (spec.starts_with("kiss:") || spec.starts_with("kiss-tcp:"))
    return serial::OpenKissPort(spec, baud, clock, retry, error);
  // Tested before plain tcp:, which would otherwise match this spec too.
  if (spec.starts_with("tcp:") && spec.find('?') != std::string::npos)
    return serial::OpenLineServerPort(spec, clock, retry, error);
  if (spec.starts_with("tcp:")) return serial::OpenTcpPort(spec, retry, error);
  if (spec.starts_with("dxcluster:")) return serial::OpenDxClusterPort(spec, retry, error);
  if (spec.starts_with("sim:")) return serial::OpenSimPort(spec, clock, error);
  if (spec.starts_with("gpsd:")) return serial::OpenGpsdPort(spec, retry, error);
  if (spec.starts_with("tablet:")) return serial::OpenTabletPort(spec, clock, error);
  // Comes after the prefixes because a spec such as "sim:/tmp/x" also holds a slash. A bare name
  // without one falls through to the error.
  if (IsDevicePath(spec)) return serial::OpenDevicePort(spec, baud, retry, error);
  *error = "\"" + spec +
           "\" is not a serial device: give a device path (/dev/ttyUSB0), tcp:HOST:PORT, gpsd:HOST:PORT, pty, sim:FILE, "
           "kiss:DEVICE, kiss-tcp:HOST:PORT, dxcluster:HOST:PORT or tablet:FILE";
  return nullptr;
}

}  // namespace platform
