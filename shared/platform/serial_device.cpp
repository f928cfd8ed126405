// A serial device by path: a USB or on-board UART (/dev/ttyUSB0, /dev/ttyS0)
// or the slave side of a pseudo-terminal (/dev/pts/N).  Quirks handled:
// pseudo-terminals have no modem lines (the ioctls fail with ENOTTY/EINVAL),
// so DTR/RTS are kept in software, DSR reads off and a notice says so once;
// the speed can be changed while open (the configured baud rate is applied
// after the port is opened at a default one); an unplugged USB adapter
// reads EIO, and a pty slave whose master went away reads 0 or EIO.  Either is
// reported once and the path is reopened every few seconds; a reopened device
// is reported as relinked (it may be a TNC that has started afresh).
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "shared/platform/error_numbers.h"
#include "shared/platform/serial_kinds.h"

namespace platform::serial {
namespace {

bool OpenTty(const std::string& path, speed_t speed, int* fd, std::string* why) {
  const int opened = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (opened < 0) {
    *why = ErrnoText(errno);
    return false;
  }
  if (!isatty(opened)) {
    ::close(opened);
    *why = "not a serial device";
    return false;
  }
  if (!MakeRaw(opened, speed, why)) {
    ::close(opened);
    return false;
  }
  *fd = opened;
  return true;
}

class DevicePort final : public SerialPort {
 public:
  DevicePort(const std::string& path, int baud, speed_t speed, const SerialRetry& retry, int fd,
             std::size_t buffer_size)
      : SerialPort(path, buffer_size), baud_(baud), speed_(speed), retry_(retry) {
    link_.adopt(fd, false);
    // As a DOS COM port opens: DTR and RTS raised.
    SerialPort::set_dtr(true);
    SerialPort::set_rts(true);
    apply_modem_lines();
  }

  void write(std::string_view text) override {
    if (!link_.open() || holding_for_relink()) return;  // lost: already reported; dropped like a dead line
    bool dropped = false;
    std::string why;
    if (!link_.send(text, &dropped, &why)) return lose(why);
    if (dropped) fail(kDeviceIoError);
  }
  bool set_baud(int baud) override {
    speed_t speed = B0;
    std::string why;
    if (!BaudSpeed(baud, &speed)) return false;
    if (link_.open() && !MakeRaw(link_.fd(), speed, &why)) return false;
    baud_ = baud;
    speed_ = speed;  // also for reopening
    return true;
  }
  void set_dtr(bool on) override {
    SerialPort::set_dtr(on);
    apply_modem_lines();
  }
  void set_rts(bool on) override {
    SerialPort::set_rts(on);
    apply_modem_lines();
  }
  bool dsr() override {
    int bits = 0;
    return link_.open() && ioctl(link_.fd(), TIOCMGET, &bits) == 0 && (bits & TIOCM_DSR) != 0;
  }
  bool has_dsr() override {
    int bits = 0;
    return link_.open() && ioctl(link_.fd(), TIOCMGET, &bits) == 0;
  }
  bool tx_empty() override {
    int queued = 0;
    if (!link_.open() || !link_.idle()) return link_.idle();
    return ioctl(link_.fd(), TIOCOUTQ, &queued) != 0 || queued == 0;
  }
  int wait_fd() const override { return link_.fd(); }
  std::string describe() const override {
    return spec() + " at " + std::to_string(baud_) + " baud" + (lost_ ? ", lost, reopening" : "");
  }
  std::string device_path() const override { return spec(); }
  bool linked() const override { return link_.open(); }

 protected:
  void poll() override {
    if (!link_.open()) try_reopen();
    if (!link_.open()) return;
    std::string bytes, why;
    const bool alive = link_.flush(&why) && link_.drain(&bytes, &why);
    receive(bytes);
    if (!alive) lose(why);
  }

 private:
  void lose(const std::string& why) {
    link_.close();
    if (!lost_) {
      fail(kDeviceIoError);
      notice(spec() + " lost (" + why + "), reopening");
    }
    lost_ = true;
    next_reopen_s_ = SteadyNow() + retry_.reopen_s;
  }

  void try_reopen() {
    if (SteadyNow() < next_reopen_s_) return;
    next_reopen_s_ = SteadyNow() + retry_.reopen_s;
    int fd = -1;
    std::string why;
    if (!OpenTty(spec(), speed_, &fd, &why)) return;
    link_.adopt(fd, false);
    lost_ = false;
    modem_lines_ = true;
    apply_modem_lines();
    notice(spec() + " reopened");
    relinked();
  }

  void apply_modem_lines() {
    if (!modem_lines_ || !link_.open()) return;
    int dtr_bit = TIOCM_DTR, rts_bit = TIOCM_RTS;
    const bool ok = ioctl(link_.fd(), dtr() ? TIOCMBIS : TIOCMBIC, &dtr_bit) == 0 &&
                    ioctl(link_.fd(), rts() ? TIOCMBIS : TIOCMBIC, &rts_bit) == 0;
    if (ok || (errno != ENOTTY && errno != EINVAL)) return;
    modem_lines_ = false;  // kept in software from now on
    if (!modem_notice_given_) notice(spec() + ": no modem-control lines; DTR/RTS kept in software, DSR reads off");
    modem_notice_given_ = true;
  }

  int baud_ = 0;
  speed_t speed_ = B0;
  SerialRetry retry_;
  FdLink link_;
  bool lost_ = false;
  double next_reopen_s_ = 0;
  bool modem_lines_ = true;
  bool modem_notice_given_ = false;
};

}  // namespace

std::unique_ptr<SerialPort> OpenDevicePort(const std::string& path, int baud, const SerialRetry& retry,
                                           std::string* error, std::size_t buffer_size) {
  speed_t speed = B0;
  if (!BaudSpeed(baud, &speed)) {
    *error = path + ": unsupported baud rate " + std::to_string(baud);
    return nullptr;
  }
  int fd = -1;
  std::string why;
  if (!OpenTty(path, speed, &fd, &why)) {
    *error = path + ": " + why;
    return nullptr;
  }
  return std::make_unique<DevicePort>(path, baud, speed, retry, fd, buffer_size);
}

}  // namespace platform::serial
