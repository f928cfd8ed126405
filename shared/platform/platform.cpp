#include "shared/platform/platform.h"

#include <algorithm>

namespace platform {
namespace {

// The longest a real-clock wait sleeps before showing the screen again.
constexpr double kFrameSeconds = 0.02;
// The longest an idle pass of the window waits when keys, the mouse and every
// port end the wait themselves and no input waits unread: the loop's own
// timers are seconds apart.
constexpr double kIdleSeconds = 0.25;

// The descriptors to wait on.  Each port first moves what its device has
// ready into its buffer, so that input nobody reads yet (while a prompt holds
// the loop) does not keep the descriptor ready and the wait spinning.
// *unread is set when a port holds input the loop has not read yet.
std::vector<int> PortDescriptors(const Platform& p, bool* unread = nullptr) {
  std::vector<int> fds;
  for (const auto& port : p.ports) {
    if (!port || port->wait_fd() < 0) continue;
    if (port->waiting() > 0 && unread) *unread = true;
    fds.push_back(port->wait_fd());
  }
  return fds;
}

}  // namespace

void Platform::sleep(double seconds) {
  if (clock.simulated()) {
    clock.advance(seconds);
    if (frontend) frontend->pump();
    return;
  }
  const double until = clock.elapsed() + seconds;
  for (double left = seconds; left > 0; left = until - clock.elapsed()) {
    if (frontend)
      frontend->wait(std::min(left, kFrameSeconds), {});
    else
      HeadlessFrontend().wait(left, {});
  }
}

void Platform::idle() {
  if (clock.simulated()) {
    // A key script awaiting a port lets real time pass for its input.
    if (keyboard && keyboard->awaiting_ports()) {
      if (frontend)
        frontend->wait(kFrameSeconds, PortDescriptors(*this));
      else
        HeadlessFrontend().wait(kFrameSeconds, PortDescriptors(*this));
    }
    clock.advance(1.0 / Clock::kTicksPerSecond);
    if (frontend) frontend->pump();
    return;
  }
  if (frontend) {
    bool unread = false;
    const std::vector<int> fds = PortDescriptors(*this, &unread);
    const auto present = std::count_if(ports.begin(), ports.end(), [](const auto& port) { return port != nullptr; });
    const bool all_wake = frontend->events_end_wait() && std::size_t(present) == fds.size() && !unread;
    frontend->wait(all_wake ? kIdleSeconds : kFrameSeconds, fds);
  } else
    HeadlessFrontend().wait(kFrameSeconds, PortDescriptors(*this));
}

}  // namespace platform
