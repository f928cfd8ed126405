#include "shared/platform/frontend.h"

#include <poll.h>

#include <algorithm>
#include <cmath>

namespace platform {

void HeadlessFrontend::wait(double seconds, const std::vector<int>& fds) {
  std::vector<pollfd> polled;
  for (int fd : fds)
    if (fd >= 0) polled.push_back({fd, POLLIN, 0});
  const int timeout_ms = static_cast<int>(std::ceil(std::clamp(seconds, 0.0, 3600.0) * 1000));
  poll(polled.data(), polled.size(), timeout_ms);
}

}  // namespace platform
