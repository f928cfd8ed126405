// The printer.  Each line is delivered at once, as a line printer would: to
// its file, or to one run of the print command, whose exit status tells
// whether the line got through.
#include "shared/platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <utility>

#include "shared/platform/error_numbers.h"
#include "shared/platform/station_files.h"

namespace platform {
namespace {

// Writes bytes to a pipe whose reader may be gone: SIGPIPE is held back on
// this thread while writing and any one raised is taken before it is let go,
// so a command that does not read its input cannot end the program.
bool WriteToPipe(int fd, std::string_view bytes) {
  sigset_t pipe_signal, old_mask;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
  bool ok = true;
  while (ok && !bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    ok = written > 0;
    if (ok) bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (!ok && errno == EPIPE && !sigismember(&old_mask, SIGPIPE)) {
    const timespec no_wait{0, 0};
    sigtimedwait(&pipe_signal, nullptr, &no_wait);
  }
  pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  return ok;
}

int WaitFor(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

Printer::Printer(const StationFiles& files, std::string dos_name, std::string command)
    : files_(files), dos_name_(std::move(dos_name)), command_(std::move(command)) {}

int Printer::print_line(std::string_view text) {
  const std::string line(text);
  if (!command_.empty()) return print_to_command(line + "\n");
  return files_.append_file(dos_name_, line + "\r\n");
}

int Printer::print_to_command(std::string_view line) const {
  int input[2];
  if (::pipe2(input, O_CLOEXEC) != 0) return kDeviceFault;
  const std::string dir = files_.root().string();
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(input[0]);
    ::close(input[1]);
    return kDeviceFault;
  }
  if (child == 0) {
    // Only async-signal-safe calls between fork and exec.
    if (::dup2(input[0], STDIN_FILENO) < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
    ::execl("/bin/sh", "sh", "-c", command_.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(input[0]);
  const bool written = WriteToPipe(input[1], line);
  ::close(input[1]);
  const int status = WaitFor(child);
  return written && status == 0 ? kNoError : kDeviceFault;
}

}  // namespace platform
