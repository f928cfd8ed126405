#include "kivu/app/main_loop.h"

#include <exception>
#include <string>

#include "kivu/app/backup_file.h"
#include "kivu/station/display_routines.h"
#include "kivu/station/error_handler.h"
#include "kivu/app/key_commands.h"
#include "kivu/station/logs.h"
#include "kivu/station/direction_finding.h"
#include "kivu/station/gps_input.h"
#include "kivu/ui/list_pages.h"
#include "kivu/ui/plotting.h"
#include "kivu/app/periodic_pass.h"
#include "kivu/app/quit.h"
#include "kivu/model/station.h"
#include "kivu/ui/cursor.h"
#include "kivu/station/station_ports.h"
#include "kivu/model/timers.h"
#include "kivu/station/hsp_port.h"
#include "kivu/station/serial_ports.h"
#include "kivu/station/tnc_lines.h"
#include "kivu/station/weather_poll.h"

namespace kivu {
namespace {

constexpr float kPeriodicSeconds = 4.5f;
constexpr int kTncLineThreshold = 5;
constexpr int kGpsThreshold = 40;
constexpr int kAuxOverflow = 160;

// A GPS fix that waited in vain for its VTG is plotted as it stands.
void PendingNmeaStep(Station& st, float) { ExpireNmeaPending(st); }

void TncStep(Station& st) {
  platform::SerialPort* tnc = TncPort(st);
  if (PortOneDevice(st.settings) == PortDevice::kTnc && tnc && tnc->waiting() > kTncLineThreshold) ReceiveTncLines(st);
}

// What the serial devices report between passes: a buffer overflow or I/O
// failure goes to the error handler; a link notice ("link lost, reconnecting",
// the path of a new pseudo-terminal) is shown on the bottom row.
void PortEventsStep(Station& st) {
  for (int n = 1; n <= 4; ++n) {
    platform::SerialPort* port = st.platform.port(n);
    if (!port) continue;
    if (const int error = port->take_error()) OnError(st, error);
    if (const std::string notice = port->take_notice(); !notice.empty())
      ShowBottom(st, " COM" + std::to_string(n) + ": " + notice, 14);
  }
}

void MouseStep(Station& st) {
  st.keys.KeyQueue.clear();
  if (!st.screen.MousePresent) return;
  const platform::MouseState m = st.platform.mouse->mouse_read();
  st.keys.KeyQueue = MouseToKey(st, m.x_px, m.y_px, m.buttons);
  if (st.keys.KeyQueue == "c") {
    st.keys.KeyQueue.clear();
    st.platform.mouse->mouse_set(platform::Screen::kWidth / 2, st.screen.HalfHeight);
  }
}

void GpsStep(Station& st, float now) {
  const Settings& cfg = st.settings;
  if (st.GpsPaused) return;
  if (!cfg.AuxGps) {
    if (cfg.HspMode) HspPoll(st);
    return;
  }
  platform::SerialPort* aux = AuxPort(st);
  if (aux && aux->waiting() > kGpsThreshold && SecondsSince(now, st.periodic.LastDeviceRead) > cfg.DeviceRefresh) {
    ReadGpsPort(st);
    PeriodicPass(st);
  } else if (st.screen.CurrentPage == Page::kSatellites) {
    RefreshSatsPage(st);
  }
}

// Throws away one line of what waits on a port (up to its carriage return).
void DropLine(platform::SerialPort& port) {
  while (port.waiting() > 0)
    if (port.read(1) == "\r") return;
}

void WeatherAndDfStep(Station& st, float now) {
  const Settings& cfg = st.settings;
  if (cfg.AuxWx == WxUnit::kNone && cfg.AuxDf == DfUnit::kNone) {
    if (cfg.DfOnTnc == TncDfUnit::kDfsp) DsrWatch(st);
    return;
  }
  platform::SerialPort* aux = AuxPort(st);
  const int waiting = aux ? aux->waiting() : 0;
  if (waiting > kAuxOverflow) {
    DropLine(*aux);
    return;
  }
  const bool enough = waiting > (cfg.AuxDf != DfUnit::kNone ? 1 : 14) || IsDavis(cfg.AuxWx);  // a Davis station is polled
  if (SecondsSince(now, st.periodic.LastSampleTime) <= cfg.DeviceRefresh || st.GpsPaused || !enough) return;
  st.periodic.LastSampleTime = now;
  if (cfg.AuxWx != WxUnit::kNone) {
    PollWeatherStation(st);
    ShowWeatherLine(st);
  } else {
    ReadDfUnit(st);
  }
}

void StreetFileStep(Station& st, float now) {
  if (!st.settings.StreetFileOut || SecondsSince(now, st.periodic.LastDeviceRead) <= st.settings.DeviceRefresh)
    return;
  WriteStreetFile(st);
  st.periodic.LastDeviceRead = now;
}

// True when the pass's error ends the program.
bool HandleUnexpected(Station& st, const std::exception_ptr& error) {
  return OnError(st, ErrorNumberOf(error)) == Resume::kEndProgram;
}

}  // namespace

void MainLoopPass(Station& st) {
  SetUpRelinkedPorts(st);
  if (ClockDistance(st.platform.clock.timer(), st.periodic.NextPeriodic) > kPeriodicSeconds) PeriodicPass(st);
  PendingNmeaStep(st, st.platform.clock.timer());
  TncStep(st);
  PortEventsStep(st);
  MouseStep(st);
  DispatchKey(st);
  if (st.Quitting) return;
  const float now = st.platform.clock.timer();
  GpsStep(st, now);
  WeatherAndDfStep(st, now);
  StreetFileStep(st, now);
}

void MainLoop(Station& st, const LoopLimits& limits) {
  double linger_until = -1;
  for (;;) {
    try {
      MainLoopPass(st);
    } catch (...) {
      if (HandleUnexpected(st, std::current_exception())) return;
    }
    if (st.Quitting) return;
    if (st.platform.frontend->closed()) {
      // A stop signal or the window closed: the TNC is handed back as the
      // quit does, and the station's data kept.
      HandBackTncOnStop(st);
      if (!SaveBackup(st, false, "BAKS\\BACKUP.BK")) st.ExitStatus = kSaveFailedStatus;
      return;
    }
    if (st.platform.keyboard->finished()) {
      if (linger_until < 0) linger_until = st.platform.clock.elapsed() + limits.linger_s;
      if (st.platform.clock.elapsed() >= linger_until) return;
    }
    st.platform.idle();
  }
}

}  // namespace kivu
