#pragma once
// What shows the screen and brings window events: the SDL window, or nothing
// in a headless run.
#include <string>
#include <vector>

namespace platform {

class Frontend {
 public:
  virtual ~Frontend() = default;
  // Handles pending window events and shows the visible page when it changed.
  virtual void pump() = 0;
  // Waits at most seconds for input on one of the descriptors or for a window
  // event, then pumps.  Never spins.
  virtual void wait(double seconds, const std::vector<int>& fds) = 0;
  // True once the operator has closed the window.
  virtual bool closed() const { return false; }
  // True when every key and mouse event ends wait() at once (the window), so
  // that an idle loop may wait longer without answering a key later.
  virtual bool events_end_wait() const { return false; }
  // A failure the operator must learn of even when no screen is seen: on
  // standard error, as "kivu: " + line.
  virtual void tell(const std::string& line);
};

// No window: waits only on the descriptors.  With stop_on_signals, SIGINT,
// SIGTERM and SIGHUP no longer end the process at once but count as closing
// the window, so that the program saves its data and ends normally (as the
// window does through SDL).
class HeadlessFrontend : public Frontend {
 public:
  explicit HeadlessFrontend(bool stop_on_signals = false);
  ~HeadlessFrontend() override;
  HeadlessFrontend(const HeadlessFrontend&) = delete;
  HeadlessFrontend& operator=(const HeadlessFrontend&) = delete;

  void pump() override {}
  void wait(double seconds, const std::vector<int>& fds) override;
  bool closed() const override;

 private:
  int signal_fd_ = -1;       // the stop signals as a descriptor, -1 without them
  mutable bool stopped_ = false;
};

}  // namespace platform
