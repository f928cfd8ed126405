#pragma once
// A serial port that keeps everything written to it, each write with the
// station clock's time, and never has input.
#include <string>
#include <string_view>
#include <vector>

#include "shared/platform/clock.h"
#include "shared/platform/serial_port.h"

namespace kivu::testing {

class RecordingPort : public platform::SerialPort {
 public:
  struct Write {
    std::string text;
    double at_s = 0;  // clock elapsed() at the write
  };
  explicit RecordingPort(const platform::Clock& clock) : SerialPort("recording"), clock_(clock) {}
  void write(std::string_view text) override { writes.push_back({std::string(text), clock_.elapsed()}); }

  // Everything written, joined.
  std::string sent() const {
    std::string all;
    for (const Write& w : writes) all += w.text;
    return all;
  }

  std::vector<Write> writes;

 protected:
  void poll() override {}

 private:
  const platform::Clock& clock_;
};

}  // namespace kivu::testing
