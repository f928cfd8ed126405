#pragma once
// The cursor and the view: cursor steps, re-centring, the display range, the
// cursor readout, and the current map point that the edits act on.
#include <string>

#include "etcher/editor.h"

namespace etcher {

// Map dots under the cursor in the present view.
struct Dots {
  double x = 0, y = 0;
};
Dots CursorDots(const Editor& ed);
// The cursor's map dots rounded as a record takes them.
mapfile::MapRecord CursorRecord(const Editor& ed);

// The cursor image at the cursor (taken off where it was) and the readout on
// row 1 and on the row above the point display.
void CursorDisplay(Editor& ed);
// Degrees as whole degrees and minutes "##.##" ("39 42.00").
std::string DegreesMinutes(float degrees);

// The view centred on a point, and redrawn.
void CentreOn(Editor& ed, float lat, float lon);
// The display range times factor (a power of two), redrawn centred on the cursor.
void ScaleRange(Editor& ed, float factor);
// A cursor, Home, End or range key; false when the key is none of them.
bool ViewKey(Editor& ed, const std::string& key);

// Feature number of a 1-based record index: the feature starts up to it.
int FeatureOf(const MapModel& m, int index);
bool IsFeatureStart(const MapModel& m, int index);

// The current point kept inside the map and off feature starts (stepping on
// in the direction of travel), shown on the two rows above the last and marked
// with a circle; the view follows a point that leaves the middle of the screen.
void PointDisplay(Editor& ed, int direction);
// The same without following the point (the map drawing's own display).
void PointDisplay(Editor& ed, int direction, bool follow);
// "+" / "-", N / P, G and R of the command loop.
void StepPoint(Editor& ed, int direction);
void NextFeature(Editor& ed);
void PreviousFeature(Editor& ed);
void GoToPointer(Editor& ed);
void ResetPoint(Editor& ed);
// ENTER (whole map) and Ctrl-ENTER (after the current point): the record
// nearest the cursor becomes the current point.
void NearestPoint(Editor& ed, bool continued);

}  // namespace etcher
