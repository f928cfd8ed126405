#pragma once
// The SETUP and CHANGE menus: display switches, the purple box, the map's
// centre and range.
#include "etcher/editor.h"

namespace etcher {

inline constexpr const char* kSetupMenu = "SETUP:  AutoCntr, BOXppd, Endpoints, Points, Redraw, WhiteRR";
inline constexpr const char* kChangeMenu = "CHANGE:   Beeps,  Center,  Origin,  Range";

void SetupMenu(Editor& ed);
void ChangeMenu(Editor& ed);

}  // namespace etcher
