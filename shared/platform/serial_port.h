#pragma once
// Serial ports COM1..COM4.  Each port has a 2048-character receive buffer filled
// from its device between passes; when it overflows the oldest input is lost and
// the next take_error() reports 69.  Devices: a serial device path (termios,
// raw 8N1, no hand-shake), "tcp:HOST:PORT", "gpsd:HOST:PORT" (the NMEA
// sentences of a gpsd's receivers), "pty", "sim:FILE" (the TNC emulator),
// "kiss:DEVICE" and "kiss-tcp:HOST:PORT" (a KISS modem behind a TNC of our
// own), "tcp:HOST:PORT?OPTIONS" (a server of monitor lines behind one),
// "dxcluster:HOST:PORT" (a telnet DX-cluster node heard as the TNC's monitor)
// and "tablet:FILE" (a digitizer tablet replaying its records).
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Clock;

class SerialPort {
 public:
  static constexpr std::size_t kBufferSize = 2048;
  virtual ~SerialPort() = default;

  // Characters buffered (the device is polled first).
  int waiting();
  // Up to n buffered characters, without blocking.
  std::string read(int n);
  // Sends text to the device.
  virtual void write(std::string_view text) = 0;
  // The lines of text (not empty, ended by CR or LF) the device has sent
  // since the port was opened, counted as they come in (the device is
  // polled first).  A dxcluster: port counts the node's lines only, not the
  // "cmd:" prompts it answers the station's TNC commands with.
  long lines_received();

  // Changes the line speed.  A serial device really changes speed and says
  // false for a rate it cannot run at (the old speed stays); tcp, pty and
  // sim ports have no line speed and accept any positive rate.
  virtual bool set_baud(int baud) { return baud > 0; }

  // Modem-control lines and status.  Devices without them keep DTR/RTS as set
  // and report DSR off; a serial device that has none (a pseudo-terminal)
  // says so once in a notice.  The sim TNC holds its output while DTR is off
  // (the shared TNC/GPS port has switched to the GPS side).
  virtual void set_dtr(bool on) { dtr_ = on; }
  virtual void set_rts(bool on) { rts_ = on; }
  bool dtr() const { return dtr_; }
  bool rts() const { return rts_; }
  virtual bool dsr() { return false; }
  // True when dsr() reads a real line (a serial device with modem lines, the
  // sim TNC); a port without one reads DSR off for ever, which signals nothing.
  virtual bool has_dsr() { return false; }
  virtual bool tx_empty() { return true; }

  // The descriptor to wait on for input, -1 when none (simulated ports).
  virtual int wait_fd() const { return -1; }
  // The error number of a failure since the last call (69 overflow, 57 device
  // I/O), 0 when none.
  int take_error();
  // A one-line notice for the operator ("pty: open /dev/pts/5",
  // "tcp:HOST:PORT link lost, reconnecting"), "" when none; each is given
  // once.  The caller puts the port's name in front ("COM1: ...").
  std::string take_notice();
  // True once after a lost link came back (a tcp: link reconnected, an
  // unplugged device reopened, a first tcp: connection made after writes were
  // lost): the device at the other end may have started afresh and forgotten
  // what it was told.  What is written after the link came back and before
  // this is asked is dropped, so that the set-up the caller sends on the
  // event is the first thing the device gets.
  bool take_relinked();
  // The device text the port was opened on ("sim:traffic.log", "pty", ...).
  const std::string& spec() const { return spec_; }
  // What the port is linked to, one line ("pty: open /dev/pts/7",
  // "tcp:127.0.0.1:8001 linked", "/dev/ttyUSB0 at 4800 baud").
  virtual std::string describe() const { return spec_; }
  // The file another program opens to reach this port (the slave side of a
  // "pty" port, the device of a path port), "" when there is none.
  virtual std::string device_path() const { return ""; }
  // False while a link that can drop (tcp:) is down or not yet made.
  virtual bool linked() const { return true; }

 protected:
  explicit SerialPort(std::string spec, std::size_t buffer_size = kBufferSize)
      : spec_(std::move(spec)), buffer_size_(buffer_size) {}
  // Moves whatever the device has ready into the buffer via receive().
  virtual void poll() = 0;
  // What lines_received() tells: the lines that came through receive().
  virtual long counted_lines() const { return lines_received_; }
  void receive(std::string_view bytes);  // appends, dropping the oldest on overflow
  void fail(int error_number) { error_ = error_number; }
  void notice(std::string text);
  // The link has come back after a loss: the event above is raised.
  void relinked() { relinked_ = true; }
  // Kinds call this in write(): true while a raised event waits to be taken
  // (the text is then dropped).
  bool holding_for_relink() const { return relinked_; }

 private:
  std::string spec_;
  std::size_t buffer_size_ = kBufferSize;
  std::deque<char> buffer_;
  long lines_received_ = 0;
  bool line_open_ = false;  // text has come since the last line end
  int error_ = 0;
  std::deque<std::string> notices_;
  bool dtr_ = false;
  bool rts_ = false;
  bool relinked_ = false;
};

// How often a port retries a lost link, in real seconds.
struct SerialRetry {
  double reconnect_s = 5.0;  // tcp: connection attempts
  double reopen_s = 3.0;     // device paths: reopening an unplugged device
};

// Opens a port on a device spec at a baud rate.  Returns null with a message
// when the device cannot be opened (the port is then absent).  The clock is the
// station's, for the simulated TNC.
std::unique_ptr<SerialPort> OpenSerialPort(const std::string& spec, int baud, Clock& clock,
                                           std::string* error);
std::unique_ptr<SerialPort> OpenSerialPort(const std::string& spec, int baud, Clock& clock,
                                           std::string* error, const SerialRetry& retry);

}  // namespace platform
