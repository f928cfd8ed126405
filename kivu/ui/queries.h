#pragma once
// Asking other stations to report, and the reception filters of CONTROLS.
#include <string>

namespace kivu {

struct Station;

// The query text for the area around the map cursor:
// "?KIVU?" + latitude (6) + "," + east longitude (7) + "," + radius.
std::string AreaQueryText(const Station& st, float radius_mi);

// OPERATIONS "Query": a radius (an area query around the map cursor) or a
// call sign (a directed query for one kind of report); the text is queued
// for one send by the mode line, and the query count of the hour grows.
void QueryDialogue(Station& st);

// CONTROLS "Filters>": one key toggles one reception filter; the status rows
// are drawn again afterwards.
void FiltersMenu(Station& st);

}  // namespace kivu
