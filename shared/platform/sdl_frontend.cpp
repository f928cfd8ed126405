// The SDL2 window front end: one session shared by the window, keyboard, mouse
// and speaker (SDL stops when the last of them goes), and the wait that idles
// on the serial descriptors while keeping the window alive.
#include "shared/platform/sdl_frontend.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "shared/platform/sdl_session.h"

namespace platform {

namespace {

// Without a descriptor for window events they are looked at this often.
constexpr double kLongestSleep_s = 0.010;

using SteadyClock = std::chrono::steady_clock;

// Polls for input for at most timeout_ms.  A descriptor that is closed, hung
// up or in error is left out from then on, so that it cannot end every poll
// at once and turn the wait into a spin.
bool PollInput(std::vector<pollfd>* fds, int timeout_ms) {
  const int ready = poll(fds->data(), fds->size(), timeout_ms);
  if (ready <= 0) return false;
  bool input = false;
  for (pollfd& fd : *fds) {
    if ((fd.revents & (POLLIN | POLLPRI)) != 0) input = true;
    else if (fd.revents != 0) fd.fd = -1;
    fd.revents = 0;
  }
  return input;
}

class SdlFrontend : public Frontend {
 public:
  explicit SdlFrontend(std::shared_ptr<SdlSession> session) : session_(std::move(session)) {}

  void pump() override {
    session_->pump_events();
    session_->present();
  }

  void wait(double seconds, const std::vector<int>& fds) override;

  bool closed() const override { return session_->closed(); }
  bool events_end_wait() const override { return true; }

 private:
  std::shared_ptr<SdlSession> session_;
};

// Sleeps until a window event or input arrives or the time is up (or a held
// frame is due): in SDL's own wait when there are no descriptors, else in one
// poll of the descriptors and the display connection; slices of at most
// kLongestSleep_s only where the display has no descriptor.
void SdlFrontend::wait(double seconds, const std::vector<int>& fds) {
  std::vector<pollfd> polled;
  for (const int fd : fds) polled.push_back(pollfd{fd, POLLIN | POLLPRI, 0});
  const int display_fd = polled.empty() ? -1 : session_->event_fd();
  if (display_fd >= 0) polled.push_back(pollfd{display_fd, POLLIN, 0});
  const double wait_s = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 86400.0) : 0.0;
  const auto deadline = SteadyClock::now() + std::chrono::duration<double>(wait_s);
  while (true) {
    const bool event = session_->pump_events() > 0;
    session_->present();
    const double left_s = std::chrono::duration<double>(deadline - SteadyClock::now()).count();
    if (event || left_s <= 0) return;
    const double longest_s = polled.empty() || display_fd >= 0 ? left_s : std::min(left_s, kLongestSleep_s);
    int sleep_ms = static_cast<int>(std::ceil(longest_s * 1000));
    if (const int frame_ms = session_->frame_due_ms(); frame_ms >= 0) sleep_ms = std::min(sleep_ms, std::max(frame_ms, 1));
    if (polled.empty()) {
      if (session_->wait_events(sleep_ms) > 0) break;
      continue;
    }
    if (PollInput(&polled, sleep_ms)) break;
  }
  pump();
}

}  // namespace

std::unique_ptr<Frontend> MakeSdlFrontend(std::shared_ptr<SdlSession> session) {
  return std::make_unique<SdlFrontend>(std::move(session));
}

bool OpenSdlDevices(const Screen& screen, const std::string& title, SdlDevices* devices,
                    std::string* error, std::string* warning) {
  std::string message;
  std::shared_ptr<SdlSession> session = SdlSession::Open(screen, title, &message);
  if (session == nullptr || devices == nullptr) {
    if (error != nullptr) *error = session == nullptr ? message : "no place for the window's devices";
    return false;
  }
  std::string audio_warning;
  devices->speaker = OpenSdlSpeaker(session, &audio_warning);
  if (warning != nullptr) *warning = audio_warning;
  devices->keyboard = MakeSdlKeyboard(session);
  devices->mouse = MakeSdlMouse(session);
  devices->frontend = MakeSdlFrontend(session);
  devices->frontend->pump();
  return true;
}

}  // namespace platform
