#pragma once
// The map cursor: its image and position readout, the cursor keys, and the
// mouse turned into keys (the zoom bar included).
#include <string>

#include "kivu/model/lat_lon_text.h"
#include "kivu/model/station.h"

namespace kivu {

// XORs the cursor image at (CursorLat, CursorLon) and prints its position at
// the top left; a cursor already drawn is taken off first.  Map page only.
void DrawCursor(Station& st);
// Takes the drawn cursor image off the screen (XOR again); nothing when none is drawn.
void EraseCursor(Station& st);
// The cursor moved by the given degrees (east is negative longitude) and redrawn.
void MoveCursor(Station& st, float north_deg, float east_deg);
// The cursor onto a position and redrawn.
void SetCursor(Station& st, float lat_deg, float lon_deg);
// Esc: the cursor back to the view centre.
void CursorToCentre(Station& st);
// The cursor onto P-list entry slot's position; nothing for a slot without one.
void PutCursorOn(Station& st, int slot);
// The mouse step's key: "" for none, "c" to re-centre the pointer, else a key
// as inkey() gives it.  Moving the pointer over the map moves the cursor.
std::string MouseToKey(Station& st, int x_px, int y_px, int buttons);

}  // namespace kivu
