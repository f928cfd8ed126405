#pragma once
#include "etcher/editor.h"

namespace etcher {

// The screen in graphics mode with 43 rows, the cursor image, the
// introduction, the empty map, the help screen, the first map and its drawing.
void StartUp(Editor& ed);

}  // namespace etcher
