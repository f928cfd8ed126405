#pragma once
// The shared TNC/GPS port ("HSP"): the GPS is wired to talk on port 1 while
// the port's DTR line is off, the TNC while it is on.  The main loop polls
// the switch: every DeviceRefresh seconds the port goes to the GPS, and it
// comes back to the TNC when the fix is read, or after 2.2 s at the latest.
namespace kivu {

struct Station;

inline constexpr float kHspTimeoutSeconds = 2.2f;
inline constexpr char kPicoGpsRequest = 5;  // a PICO TNC hands over its GPS data on this

// To the GPS: DTR off, HspSince noted, " Toggling for NMEA..." (colour 10);
// a PICO TNC is also sent character 5.
void HspToGps(Station& st);
// Back to the TNC: DTR and RTS on, " HSP returned to TNC..." (colour 12),
// LastDeviceRead noted.
void HspToTnc(Station& st);
// The main loop's step: to the GPS when DeviceRefresh seconds have passed
// since LastDeviceRead and DTR is on; back to the TNC with " HSP PORT TIME
// OUT..." (colour 14) when DTR has been off for more than 2.2 s.
void HspPoll(Station& st);
// DTR of port 1 is off: the shared port is on the GPS side.
bool HspOnGps(Station& st);

}  // namespace kivu
