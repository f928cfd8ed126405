/*
 * Waits on input descriptors without a window and turns stop signals into a condition the program
 * can poll. The constructor blocks the signals and routes them to a descriptor, wait() watches it
 * beside the caller's own, and closed() reads it and keeps the answer.
 */
#include "shared/platform/frontend.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace platform {
namespace {

sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

}  // namespace

void Frontend::tell(const std::string& line) { std::cerr << "kivu: " << line << "\n"; }

HeadlessFrontend::HeadlessFrontend(bool stop_on_signals) {
  if (!stop_on_signals) return;
  const sigset_t set = StopSignals();
  // The signal mask belongs to the calling thread and is inherited by threads it starts later, so
  // build this object before starting others; a thread with the signals unblocked would still take
  // the default action.
  if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) return;
  signal_fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
  if (signal_fd_ < 0) pthread_sigmask(SIG_UNBLOCK, &set, nullptr);  // keep the default: end at once
}

HeadlessFrontend::~HeadlessFrontend() {
  if (signal_fd_ < 0) return;
  close(signal_fd_);
  const sigset_t set = StopSignals();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void HeadlessFrontend::wait(double seconds, const std::vector<int>& fds) {
  std::vector<pollfd> polled;
  for (int fd : fds)
    if (fd >= 0) polled.push_back({fd, POLLIN, 0});
  if (signal_fd_ >= 0) polled.push_back({signal_fd_, POLLIN, 0});
  // Rounding up turns 0.0004 s into 1 ms; rounding down would give 0 and make a waiting loop spin.
  const int timeout_ms = static_cast<int>(std::ceil(std::clamp(seconds, 0.0, 3600.0) * 1000));
  poll(polled.data(), polled.size(), timeout_ms);
}

bool HeadlessFrontend::closed() const {
  if (signal_fd_ >= 0 && !stopped_) {
    signalfd_siginfo info;
    // Reading consumes the signal, so the result has to be kept in stopped_. With none pending the
    // non-blocking read fails at once and the answer stays false.
    stopped_ = read(signal_fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info);
  }
  return stopped_;
}

}  // namespace platform
