#pragma once
// The pointing devices in the command loop: the mouse moves the cursor, its
// left button searches as ENTER does and its right button adds a point; the
// tablet's clicks come in between the key strokes.
#include <string>

#include "etcher/editor.h"

namespace etcher {

// One pass of the mouse: a moved pointer puts the cursor on the map point
// under it; a left press is ENTER; a right press adds a point unless the
// right button added one less than 0.4 seconds before.
void MouseService(Editor& ed);
// Every map drawing puts the pointer back on the screen's centre.
void ResetPointer(Editor& ed);
// The command loop's wait for a key: the mouse and the tablet are served on
// every pass.  "" once the input has ended (input_ended is then set).
std::string WaitCommandKey(Editor& ed);

}  // namespace etcher
