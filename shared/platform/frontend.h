#pragma once
// What shows the screen and brings window events: the SDL window, or nothing
// in a headless run.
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
};

// No window: waits only on the descriptors.
class HeadlessFrontend : public Frontend {
 public:
  void pump() override {}
  void wait(double seconds, const std::vector<int>& fds) override;
};

}  // namespace platform
