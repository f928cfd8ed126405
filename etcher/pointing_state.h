#pragma once
// What the editor keeps about its pointing devices: the mouse and the serial
// digitizer tablet.
#include <string>

namespace etcher {

struct MouseTrack {
  int x_px = 320, y_px = 175;  // where the pointer was last seen
  int buttons = 0;             // the buttons held then
  double LastAddTime = -1;     // clock seconds of the last point the right button added
};

// The two-point calibration: the reference positions typed by the operator
// and the tablet readings (X' = 5000 - X, Y) taken at them.
struct Calibration {
  double UpperLat = 0, UpperLon = 0, LowerLat = 0, LowerLon = 0;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  double LonPerX = 0, LatPerY = 0;  // degrees per tablet unit
};

struct Digitizer {
  bool DigitizerOn = false;  // the tablet port is open and its clicks are read
  bool PenMode = false;      // one-button pen or puck: every click counts as button 0
  bool MoveOnce = false;     // F1: the next click only moves the cursor
  bool SevenBits = false;    // 7 data bits and even parity: the eighth bit is dropped
  int Com = 0;               // 1 or 2 while on
  std::string pending;       // the bytes of a record not ended yet
  Calibration cal;
};

}  // namespace etcher
