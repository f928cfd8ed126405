// "pty": a fresh pseudo-terminal whose slave side another program opens
// (a terminal program, a TNC simulator, a second station).  We keep a slave
// descriptor open ourselves: without it the master reads EIO each time the
// other program closes its end.  The slave is put in raw mode so that nothing
// is echoed or translated on the way.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

#include "shared/platform/error_numbers.h"
#include "shared/platform/serial_kinds.h"

namespace platform::serial {
namespace {

constexpr std::size_t kPathSize = 128;

class PtyPort final : public SerialPort {
 public:
  PtyPort(const std::string& spec, int master_fd, int slave_fd, std::string slave_path)
      : SerialPort(spec), slave_fd_(slave_fd), slave_path_(std::move(slave_path)) {
    master_.adopt(master_fd, false);
    SerialPort::set_dtr(true);
    SerialPort::set_rts(true);
    notice(describe());
  }
  ~PtyPort() override { ::close(slave_fd_); }

  void write(std::string_view text) override {
    bool dropped = false;
    std::string why;
    const bool alive = master_.send(text, &dropped, &why);
    if (dropped || !alive) report(why.empty() ? "nobody is reading" : why);
  }
  bool tx_empty() override { return master_.idle(); }
  // No real speed; the slave side gets it so that the other program can read it.
  bool set_baud(int baud) override {
    speed_t speed = B0;
    std::string why;
    if (BaudSpeed(baud, &speed)) MakeRaw(slave_fd_, speed, &why);
    return baud > 0;
  }
  int wait_fd() const override { return master_.fd(); }
  std::string describe() const override { return "pty: open " + slave_path_; }
  std::string device_path() const override { return slave_path_; }

 protected:
  void poll() override {
    std::string bytes, why;
    const bool alive = master_.flush(&why) && master_.drain(&bytes, &why);
    receive(bytes);
    if (!alive) return report(why);
    if (!bytes.empty()) reported_ = false;
  }

 private:
  // Once until the link works again.
  void report(const std::string& why) {
    if (reported_) return;
    reported_ = true;
    fail(kDeviceIoError);
    notice("pty " + slave_path_ + ": " + why);
  }

  FdLink master_;
  int slave_fd_ = -1;
  std::string slave_path_;
  bool reported_ = false;
};

bool OpenMaster(int* master_fd, std::string* slave_path, std::string* why) {
  const int fd = posix_openpt(O_RDWR | O_NOCTTY);
  char path[kPathSize] = {};
  if (fd < 0 || grantpt(fd) != 0 || unlockpt(fd) != 0 || ptsname_r(fd, path, sizeof path) != 0 ||
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) != 0 || fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) {
    *why = ErrnoText(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  *master_fd = fd;
  *slave_path = path;
  return true;
}

}  // namespace

std::unique_ptr<SerialPort> OpenPtyPort(const std::string& spec, int baud, std::string* error) {
  int master_fd = -1;
  std::string slave_path, why;
  if (!OpenMaster(&master_fd, &slave_path, &why)) {
    *error = "pty: cannot make a pseudo-terminal: " + why;
    return nullptr;
  }
  const int slave_fd = ::open(slave_path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (slave_fd < 0) why = ErrnoText(errno);
  speed_t speed = B9600;
  BaudSpeed(baud, &speed);  // a pty has no real speed; the other side may read it
  if (slave_fd < 0 || !MakeRaw(slave_fd, speed, &why)) {
    *error = "pty: cannot open " + slave_path + ": " + why;
    if (slave_fd >= 0) ::close(slave_fd);
    ::close(master_fd);
    return nullptr;
  }
  return std::make_unique<PtyPort>(spec, master_fd, slave_fd, slave_path);
}

}  // namespace platform::serial
