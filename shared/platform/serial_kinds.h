#pragma once
// The kinds of serial port behind OpenSerialPort, and the descriptor plumbing
// they share.  Used by the serial port sources and the tncsim tool only.
#include <termios.h>

#include <map>
#include <memory>
#include <vector>
#include <string>
#include <string_view>

#include "shared/platform/serial_port.h"

namespace platform::serial {

// A descriptor with an outgoing queue, read and written without blocking.
class FdLink {
 public:
  static constexpr std::size_t kMaxQueued = 64 * 1024;  // outgoing bytes held for a slow device

  FdLink() = default;
  FdLink(const FdLink&) = delete;
  FdLink& operator=(const FdLink&) = delete;
  ~FdLink() { close(); }

  void adopt(int fd, bool socket);
  void close();
  int fd() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  bool idle() const { return out_.empty(); }

  // Appends whatever the descriptor has ready.  False when the link has
  // ended (hang-up, end of stream, I/O error), with the reason.
  bool drain(std::string* bytes, std::string* why);
  // Queues text and sends what the descriptor takes now.  False when the link
  // has ended; *dropped tells that the queue was full and text was lost.
  bool send(std::string_view text, bool* dropped, std::string* why);
  bool flush(std::string* why);

 private:
  int fd_ = -1;
  bool socket_ = false;
  std::string out_;
};

// Seconds on the host's steady clock, for retry intervals in real time.
double SteadyNow();

// The termios speed of a standard baud rate; false for any other rate.
bool BaudSpeed(int baud, speed_t* speed);
// Raw 8N1, receiver on, modem status ignored, no hand-shake of either kind.
bool MakeRaw(int fd, speed_t speed, std::string* why);
std::string ErrnoText(int error_number);

// A link's receive buffer: bigger for a port read by a TNC of our own, which
// takes all of it each pass.
inline constexpr std::size_t kLinkBufferSize = 64 * 1024;

std::unique_ptr<SerialPort> OpenDevicePort(const std::string& path, int baud, const SerialRetry& retry,
                                           std::string* error, std::size_t buffer_size = SerialPort::kBufferSize);
std::unique_ptr<SerialPort> OpenTcpPort(const std::string& spec, const SerialRetry& retry, std::string* error,
                                        std::size_t buffer_size = SerialPort::kBufferSize);
std::unique_ptr<SerialPort> OpenKissPort(const std::string& spec, int baud, Clock& clock, const SerialRetry& retry,
                                         std::string* error);
std::unique_ptr<SerialPort> OpenLineServerPort(const std::string& spec, Clock& clock, const SerialRetry& retry,
                                               std::string* error);

// "dxcluster:HOST:PORT[?call=CALL&node=CALL]" (serial_dxcluster.cpp).
std::unique_ptr<SerialPort> OpenDxClusterPort(const std::string& spec, const SerialRetry& retry,
                                              std::string* error);

// "BASE?name=value&flag": the options of a device spec, their values with
// %XX escapes decoded.  False with a message for a malformed list or an
// option not among known.
bool SplitOptions(const std::string& spec, const std::vector<std::string>& known, std::string* base,
                  std::map<std::string, std::string>* options, std::string* error);
std::unique_ptr<SerialPort> OpenPtyPort(const std::string& spec, int baud, std::string* error);
std::unique_ptr<SerialPort> OpenSimPort(const std::string& spec, Clock& clock, std::string* error);
std::unique_ptr<SerialPort> OpenTabletPort(const std::string& spec, Clock& clock, std::string* error);

}  // namespace platform::serial
