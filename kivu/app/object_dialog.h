#pragma once
// The object dialogs: creating an object at the cursor, saving the own
// position as an entry, editing an entry's position report, placing a hooked
// entry at the cursor, and giving a station heard without a position a P-list
// entry.  All of them run the one position-edit dialog on a copy of the
// 80-column record, so that nothing changes until the operator confirms.
#include <string>

#include "kivu/model/station_tables.h"

namespace kivu {

struct Station;

// The column where a P-list record's comment starts: 54 for a direction
// finder ("\" symbol); else 46 when column 41 holds "/", "@" or "1" (a
// course/speed or area field), otherwise 38; a "PHG" from column 38 on moves
// it to 8 columns after the "PHG", a "DFS" to 16 after (past its bearing block).
int CommentColumn(const Line80& rec);

// An area's extent for a difference of delta_deg degrees between the cursor
// and the anchor: INT(SQR(1500 x |delta| + 1)), at most 99.
int AreaExtent(float delta_deg);
inline constexpr int kLargestAreaExtent = 99;  // about 400 miles

// The seven characters of an area's parameters (columns 38-44): the type
// digit, the latitude extent (2 digits), the colour ("/" and a digit for
// 0-9, two digits for 10-15) and the longitude extent (2 digits).
std::string AreaParameters(int type_digit, int lat_extent, int colour, int lon_extent);

// The name Save-pos and Up-pos give: the last three characters of the own
// call before its SSID and the running number (at most 6 digits).
std::string SavedPositionName(const std::string& own_call, int number);

// Runs the position-edit dialog on *record (slot: its P-list slot, 0 the own
// position, -1 an object not stored yet).  True when the operator confirmed
// with "Y": *record then holds the edited report; false leaves it unchanged.
bool PositionEditDialog(Station& st, Line80* record, int slot);

void AddObjectByName(Station& st);                  // INPUTS "AddOBJ"
void SaveOwnPosition(Station& st, char kind);       // INPUTS "Save-pos" ('*') and "Up-pos" ('+')
void EditPosition(Station& st, int slot);           // CMDS "Edit"
void ObjectDialogAtCursor(Station& st);             // Ins: the selected entry to the cursor
void CreatePositFor(Station& st, int latest_slot);  // L-list hooked "Create posit"

}  // namespace kivu
