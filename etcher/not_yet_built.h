#pragma once
// Commands of the editor that later work brings.  Each is a named no-op that
// says on screen that it is not available yet.
#include <string>

#include "etcher/editor.h"

namespace etcher {

// FILES "O": the digitizer's serial port.
void OpenDigitizerPort(Editor& ed);
// A command-loop key whose command is not built yet (the CHANGE, SETUP, EDIT,
// LABELS and TASKS menus, the function keys).
void CommandNotBuilt(Editor& ed, const std::string& what);

}  // namespace etcher
