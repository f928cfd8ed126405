#pragma once
// The introduction screen, the help screens and the CD-ROM notice.
#include "etcher/editor.h"

namespace etcher {

// White on red: the ways of making a map.  Does not wait.
void DrawIntroScreen(Editor& ed);
// The first help screen: the menus and the keys.  Does not wait.
void DrawHelpScreen(Editor& ed);
// H: the help screen; H again the introduction; SPACE back to the map.
void HelpScreens(Editor& ed);
// U: extracting maps from a CD-ROM is not part of this editor.
void CdRomNotice(Editor& ed);

}  // namespace etcher
