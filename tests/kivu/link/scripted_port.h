#pragma once
// A serial port whose input is a script of byte chunks, each arriving at its
// time on the station clock (elapsed seconds); everything written is kept.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "shared/platform/clock.h"
#include "shared/platform/serial_port.h"

namespace kivu::testing {

class ScriptedPort : public platform::SerialPort {
 public:
  struct Chunk {
    double at_s = 0;
    std::string bytes;
  };
  ScriptedPort(const platform::Clock& clock, std::vector<Chunk> script)
      : SerialPort("scripted"), clock_(clock), script_(std::move(script)) {}

  void write(std::string_view text) override { sent += text; }
  bool script_done() const { return next_ == script_.size(); }

  std::string sent;

 protected:
  void poll() override {
    while (next_ < script_.size() && script_[next_].at_s <= clock_.elapsed()) receive(script_[next_++].bytes);
  }

 private:
  const platform::Clock& clock_;
  std::vector<Chunk> script_;
  std::size_t next_ = 0;
};

}  // namespace kivu::testing
