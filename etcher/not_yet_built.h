#pragma once
// Commands of the editor that later work brings.  Each is a named no-op that
// says on screen that it is not available yet.
#include <string>

#include "etcher/editor.h"

namespace etcher {

// FILES "O": the digitizer's serial port.
void OpenDigitizerPort(Editor& ed);
// A command whose feature is not built yet: F1 and the digitizer hotkeys.
void CommandNotBuilt(Editor& ed, const std::string& what);

}  // namespace etcher
