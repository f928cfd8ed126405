/*
 * Brings the editor from a blank screen to its first drawn map, pausing for a key after the
 * introduction. Ended input or a quit request stops the sequence before the next step needs a map.
 */
#include "etcher/startup.h"

#include "etcher/file_commands.h"
#include "etcher/help_screens.h"
#include "etcher/map_view.h"
#include "etcher/screen_rows.h"

namespace etcher {
namespace {

// A circle of radius 4 in colour 14, kept as an image block.
platform::Block MakeCursorImage(platform::Screen& s) {
  s.circle(4, 4, 4, 14);
  platform::Block image = s.get_block(0, 0, 8, 8);
  // Clears the scratch corner once the image has been copied out.
  s.line(0, 0, 8, 8, 0, platform::LineMode::kFilledBox);
  return image;
}

}  // namespace

void StartUp(Editor& ed) {
  platform::Screen& s = *ed.platform.screen;
  s.screen_mode(9);
  s.set_text_lines(kTextRows);
  ed.CursorImage = MakeCursorImage(s);

  DrawIntroScreen(ed);
  ShowMessage(ed, kKeyRow, "HIT any key to continue...", 14);
  WaitKey(ed);

  ed.model = MapModel{};
  ed.view = View{};
  // Must follow the View{} reset, which would otherwise discard the detected mouse.
  ed.view.MousePresent = ed.platform.mouse && ed.platform.mouse->mouse_reset();

  DrawHelpScreen(ed);
  if (ed.input_ended) return;
  LoadMap(ed);
  if (ed.Quitting || ed.input_ended) return;
  DrawMap(ed);
}

}  // namespace etcher
