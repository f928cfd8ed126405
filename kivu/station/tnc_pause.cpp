#include "kivu/station/tnc_pause.h"

#include <algorithm>
#include <cmath>

#include "kivu/model/station.h"
#include "kivu/station/station_ports.h"

namespace kivu {
namespace {

constexpr double kSecondsPerDay = 86400.0;
// The smallest step a wait takes towards midnight, so that rounding at the
// very end of the day cannot make it step forever.
constexpr double kMinStepSeconds = 0.001;

double SecondsToMidnight(const platform::Clock& clock) {
  double of_day = std::fmod(clock.local_seconds(), kSecondsPerDay);
  if (of_day < 0) of_day += kSecondsPerDay;
  return kSecondsPerDay - of_day;
}

// Sleeps until seconds have passed since the last time the clock went
// backwards.  The time is measured on the clock's steady count, so that a
// simulated pause costs exactly its length; the sleeps stop at midnight so
// that the wrap is seen when it happens, as a busy wait on timer() sees it.
void WaitOnClock(Station& st, double seconds) {
  if (!(seconds > 0)) return;  // nothing to wait, and no endless wait on a NaN
  platform::Clock& clock = st.platform.clock;
  double start_s = clock.elapsed();
  float last_timer = clock.timer();
  for (;;) {
    const float now_timer = clock.timer();
    if (now_timer < last_timer) start_s = clock.elapsed();
    last_timer = now_timer;
    const double left_s = start_s + seconds - clock.elapsed();
    if (left_s <= 0) return;
    st.platform.sleep(std::min(left_s, std::max(SecondsToMidnight(clock), kMinStepSeconds)));
  }
}

}  // namespace

int TncBaudFactor(const std::string& baud_text) {
  if (baud_text == "4800") return 2;
  if (baud_text == "2400") return 4;
  if (baud_text <= std::string("1200")) return 8;
  return 1;
}

void TncPause(Station& st, float seconds) {
  if (seconds == 0.05f) {
    if (platform::SerialPort* port = TncPort(st)) port->write("\r");
  }
  if (seconds < 0.1f) seconds *= static_cast<float>(TncBaudFactor(st.settings.TncBaud));
  WaitOnClock(st, seconds);
}

void TncCommand(Station& st, std::string_view line) {
  if (platform::SerialPort* port = TncPort(st)) port->write(line);
  TncPause(st, 0.05f);
}

}  // namespace kivu
