#pragma once
// The command loop: one key, one command, until the editor quits.
#include <string>

#include "etcher/editor.h"

namespace etcher {

inline constexpr const char* kFilesMenu = "FILES:  Dir, Load, New, Open, Quit, Save, Viewmaplist";

void FilesMenu(Editor& ed);
// Runs the command of one command-loop key.
void RunKey(Editor& ed, const std::string& key);
void CommandLoop(Editor& ed, double linger_s);

}  // namespace etcher
