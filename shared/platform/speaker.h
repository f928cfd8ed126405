#pragma once
// The PC speaker: square-wave tones measured in clock ticks of 1/18.2 s.
#include <string>
#include <vector>

#include "shared/platform/clock.h"

namespace platform {

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Queues a tone; tones follow each other in time.  Frequencies above the
  // audible range (the 20000 Hz "rest") sound as silence.
  virtual void sound(double frequency_hz, double duration_ticks) = 0;
  virtual void beep() { sound(800, 0.25 * 18.2); }
};

// Records every tone with the clock time it was asked for: the headless
// speaker and the tests' one.
class ToneLog : public Speaker {
 public:
  struct Tone {
    double frequency_hz = 0;
    double duration_ticks = 0;
    double at_s = 0;  // the clock's elapsed() when the tone was asked for
  };
  explicit ToneLog(const Clock* clock = nullptr) : clock_(clock) {}
  void sound(double frequency_hz, double duration_ticks) override {
    tones.push_back({frequency_hz, duration_ticks, clock_ ? clock_->elapsed() : 0});
  }
  std::vector<Tone> tones;

 private:
  const Clock* clock_ = nullptr;
};

}  // namespace platform
