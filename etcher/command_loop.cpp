/*
 * Reads one key at a time and runs the command it stands for until the editor quits or its input
 * ends. CommandLoop waits for the key and hands it to RunKey, which tries its commands in a fixed
 * order and stops at the first that takes it, so an earlier test hides a later one for the same
 * key. FilesMenu prompts for a second key and redraws after a load or a new map. Quitting and
 * input_ended in the shared Editor are how a command, however deep, stops the loop.
 */
#include "etcher/command_loop.h"

#include <exception>

#include "etcher/digitizer.h"
#include "etcher/edit_commands.h"
#include "etcher/error_handler.h"
#include "etcher/file_commands.h"
#include "etcher/help_screens.h"
#include "etcher/label_commands.h"
#include "etcher/map_tasks.h"
#include "etcher/map_view.h"
#include "etcher/pointing.h"
#include "etcher/screen_rows.h"
#include "etcher/setup_change.h"
#include "etcher/view_commands.h"
#include "shared/platform/error_numbers.h"
#include "shared/platform/keys.h"
#include "shared/text/basic.h"

namespace etcher {

void FilesMenu(Editor& ed) {
  const std::string key = PromptKey(ed, kFilesMenu);
  if (key == "D") {
    ListDirectory(ed);
  } else if (key == "L") {
    LoadMap(ed);
    if (!ed.Quitting && !ed.input_ended) DrawMap(ed);
  } else if (key == "N") {
    NewMap(ed);
    if (!ed.input_ended) DrawMap(ed);
  } else if (key == "O") {
    OpenDgtzrCom(ed);
  } else if (key == "Q") {
    QuitEditor(ed);
  } else if (key == "S") {
    SaveMap(ed);
  } else if (key == "V") {
    ViewMapList(ed);
  }
}

void RunKey(Editor& ed, const std::string& key) {
  // Only single characters are upper-cased. In a longer key a byte may be a scan code that looks
  // like a letter, and changing it would make another key.
  const std::string k = key.size() == 1 ? textutil::Ucase(key) : key;
  // Must come before the menus: with EditLock on, L is an edit command and does not open the
  // labels menu.
  if (ed.view.EditLock && (k == "A" || k == "D" || k == "L" || k == "M")) return EditCommand(ed, k);
  if (k == "F") return FilesMenu(ed);
  if (k == "E") return EditMenu(ed);
  if (k == "S") return SetupMenu(ed);
  if (k == "L") return LabelsMenu(ed);
  if (k == "C") return ChangeMenu(ed);
  // Shift-F8, since the scan codes of the shifted function keys follow one another.
  if (key == platform::keys::Extended(platform::keys::kShiftF1 + 7)) return AddReferenceMarker(ed);
  if (k == "Q") return QuitEditor(ed);
  if (k == " ") {
    ed.view.Redraw = true;
    return DrawMap(ed);
  }
  if (k == "H") return HelpScreens(ed);
  if (k == "U" || key == platform::keys::Extended(22)) return CdRomNotice(ed);
  if (ViewKey(ed, k)) return;
  // Tested before the plain Enter below, which would otherwise take the key and leave the label
  // move pending.
  if (k == "\r" && ed.view.LabelMovePending) return FinishLabelMove(ed);
  if (k == "\r") return NearestPoint(ed, false);
  if (k == std::string(1, platform::keys::kCtrlEnter)) return NearestPoint(ed, true);
  if (k == "N") return NextFeature(ed);
  if (k == "P") return PreviousFeature(ed);
  if (k == "+") return StepPoint(ed, 1);
  if (k == "-") return StepPoint(ed, -1);
  if (k == "G") return GoToPointer(ed);
  if (k == "R") return ResetPoint(ed);
  if (k == "T") return TasksMenu(ed);
  if (TaskKey(ed, key)) return;
  if (key == platform::keys::Extended(platform::keys::kF1)) return ArmMoveOnce(ed);
  if (ColourHotkey(ed, key)) return;
}

void CommandLoop(Editor& ed, double linger_s) {
  while (!ed.Quitting && !ed.input_ended) {
    try {
      const std::string key = WaitCommandKey(ed);
      // The wait itself may end because the input ended, and what it returned is then not run as a
      // command.
      if (ed.input_ended || ed.Quitting) break;
      RunKey(ed, key);
    } catch (const std::exception&) {
      // Nothing a command meets may end the editor with the map unsaved.
      ReportError(ed, platform::kOutOfMemory);
    }
  }
  // Past this point the input has run out but the window is still open. It stays served for
  // linger_s seconds, so that the last picture can be seen.
  if (ed.Quitting || ed.platform.frontend->closed()) return;
  const double until = ed.platform.clock.elapsed() + linger_s;
  while (ed.platform.clock.elapsed() < until) ed.platform.idle();
}

}  // namespace etcher
