#pragma once
// The two status rows above the prompt row: row A (P - 2) shows the devices,
// filters and paths in force, row B (P - 1) the transmit, log and beacon
// switches.  Each field shows its upper-case form when the switch is on.
#include <string>

namespace kivu {

struct Station;

// The texts of the two rows, from column 1 (not padded).
std::string StatusRowA(const Station& st);
std::string StatusRowB(const Station& st);

// Both rows, each blank-padded to the full width and outlined in the frame
// colour; nothing while dozing.
void DrawStatusLines(Station& st);

// After a key: the rows are drawn again when a menu choice or a mode change
// has changed their texts since they were last drawn; nothing while dozing
// or before they were first drawn.
void RedrawChangedStatusLines(Station& st);

// The prompt row's reminder of the display keys and menus, in colour 12.
void ShowMenuReminder(Station& st);

}  // namespace kivu
