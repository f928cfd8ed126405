#pragma once
// Commands of the editor that later work brings.  Each is a named no-op that
// says on screen that it is not available yet.
#include <string>

#include "etcher/editor.h"

namespace etcher {

// A command whose feature is not built yet: the TASKS menu, CHANGE-ORIGIN,
// LABELS-IMPORT and F5.
void CommandNotBuilt(Editor& ed, const std::string& what);

}  // namespace etcher
