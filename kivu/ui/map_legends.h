#pragma once
// The texts around a drawn map: the "Drawing" note, the range legends, the
// features that are off, the track memory, the altitude scale of the tilted
// view and the first-run placement notes.
#include <string>

#include "kivu/model/station.h"

namespace kivu {

// text at (row, col) in the current colours with a box of colour around it.
void BoxedText(Station& st, int row, int col, const std::string& text, int colour);

// "  Drawing  " and the map's name at row 1, column 54.
void ShowDrawingNote(Station& st, const std::string& map_name);
// "Features OFF = " and the letters A B C H L R W of the filters that are off; "" when all are on.
std::string FeaturesOffText(const Station& st);
// The range and track-memory legends on status row B, the features off and
// the range at the top left, the altitude scale in the tilted view.
void DrawMapLegends(Station& st);
// The notes asking a first-run operator to move the cursor to the station.
void ShowFirstRunMapNotes(Station& st);

}  // namespace kivu
