/*
 * Resets SIGINT and SIGTERM to their default action, then blocks them, so that they stay pending
 * for a signalfd to report.
 */
#include "shared/platform/stop_signals.h"

#include <signal.h>
#include <sys/signalfd.h>

namespace platform {

int StopSignalDescriptor() {
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  if (sigprocmask(SIG_BLOCK, &signals, nullptr) != 0) return -1;
  return signalfd(-1, &signals, SFD_CLOEXEC);
}

}  // namespace platform
