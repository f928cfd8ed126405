/*
 * Shares one serial port between TNC and GPS, with the DTR line itself as the record of which side
 * is on. Each switch stamps the time that HspPoll measures from: HspSince for the timeout,
 * LastDeviceRead for the next turn to the GPS.
 */
#include "kivu/station/hsp_port.h"

#include <string>

#include "kivu/station/display_routines.h"
#include "kivu/model/station.h"
#include "kivu/station/station_ports.h"
#include "kivu/model/timers.h"

namespace kivu {
namespace {

constexpr int kToGpsColour = 10;
constexpr int kToTncColour = 12;
constexpr int kTimeoutColour = 14;

}  // namespace

void HspToGps(Station& st) {
  platform::SerialPort* port = TncPort(st);
  if (port) port->set_dtr(false);
  st.serial.HspSince = st.platform.clock.timer();
  ShowTopRight(st, " Toggling for NMEA...", kToGpsColour);
  if (port && st.settings.TncType == TncModel::kPico) port->write(std::string(1, kPicoGpsRequest));
}

void HspToTnc(Station& st) {
  if (platform::SerialPort* port = TncPort(st)) {
    port->set_dtr(true);
    port->set_rts(true);
  }
  ShowTopRight(st, " HSP returned to TNC...", kToTncColour);
  st.periodic.LastDeviceRead = st.platform.clock.timer();
}

bool HspOnGps(Station& st) {
  platform::SerialPort* port = TncPort(st);
  // Without a port the answer is false, the same as on the TNC side.
  return port && !port->dtr();
}

void HspPoll(Station& st) {
  platform::SerialPort* port = TncPort(st);
  if (!port) return;
  const float now = st.platform.clock.timer();
  if (port->dtr() && SecondsSince(now, st.periodic.LastDeviceRead) > st.settings.DeviceRefresh) HspToGps(st);
  if (!port->dtr() && SecondsSince(now, st.serial.HspSince) > kHspTimeoutSeconds) {
    HspToTnc(st);
    // Shown after HspToTnc, which puts its own notice in the same corner first.
    ShowTopRight(st, " HSP PORT TIME OUT...", kTimeoutColour);
  }
}

}  // namespace kivu
