#pragma once
// The operator's digipeater-path dialogs and the "DIGipath" list page.
#include <string>

namespace kivu {

struct Station;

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
