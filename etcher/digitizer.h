#pragma once
// The serial digitizer tablet: its records, the two-point calibration that
// turns a reading into a latitude and longitude, the set-up dialogue of
// FILES-OPEN, the service of each command-loop pass and the colour hotkeys.
#include <optional>
#include <string>
#include <string_view>

#include "etcher/editor.h"

namespace etcher {

// One tablet record "XXXXX,YYYYY,APn" as read: X' = 5000 - X (growing west,
// as longitude does), Y, and the button (0-9, the record's last character;
// 0 in pen mode).  Nullopt for a line that is not one: no comma, or X or Y
// not a number.
struct TabletReading {
  double x = 0, y = 0;
  int button = 0;
};
std::optional<TabletReading> ParseTabletRecord(std::string_view line, bool pen_mode);

// The calibration of two reference points; false, leaving it as it was, when
// the two readings share an X or a Y (the scale would be infinite).
bool Calibrate(Calibration& cal, const TabletReading& upper, const TabletReading& lower);
struct LatLon {
  double lat = 0, lon = 0;
};
LatLon PlaceOf(const Calibration& cal, const TabletReading& reading);

// FILES "O": the poor-man's-mouse answer, or the digitizer set-up: the port,
// the raw test, pen or buttons, and the calibration.
void OpenDgtzrCom(Editor& ed);

// Each command-loop pass while the tablet is on: a record that has come is
// acted on by its button (0 adds a point, 1 begins a red road, 2 a grey
// street, 3 only moves the cursor, as does any click after F1).
void TabletService(Editor& ed);

// F1: the next click only moves the cursor.
void ArmMoveOnce(Editor& ed);
// F3, F4, F6, F7, F8, F10, Shift-F1 and Shift-F2 begin a feature of their
// colour and name at the cursor while the tablet is on; false for any other key.
bool ColourHotkey(Editor& ed, const std::string& key);

}  // namespace etcher
