#pragma once
// The operator's saved digipeater paths: twelve named slots (a two-letter name
// in columns 1-2, the path from column 3, "*" for a free slot), up to three
// alternate paths the transmit scheduler picks with given percentages, the
// list page of both, and the direct setting of the TNC's UNPROTO path.
#include <string>

namespace kivu {

struct Station;

// Puts in force, at once, the saved path whose name is the first two
// characters of name.  False, and nothing changes, when no slot carries it.
bool UseNamedPath(Station& st, const std::string& name);

// The Digipath dialog's question: the choices and every slot's name.
std::string DigipathPrompt(const Station& st);

// OPERATIONS "Digipath": list, save, delete, the alternates, the direct path
// dialog ("E"), or a path name to put in force and make the configured path.
void DigipathMenu(Station& st);

// The "DIGipath" page: every slot with the percentage of each alternate
// (slot 0 the main path, which gets what the alternates leave) it names.
void ListDigiPaths(Station& st);

// Sets the TNC's UNPROTO path to what the operator types ("NONE" for no
// digipeaters) and takes the configured path from the TNC's reply.
void PathDialog(Station& st);

}  // namespace kivu
