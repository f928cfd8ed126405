#pragma once
// The EDIT menu: points added, moved and deleted at the current point;
// features begun, split, recoloured and killed; the edit lock.
#include <string>

#include "etcher/editor.h"

namespace etcher {

inline constexpr const char* kEditMenu = "EDIT CMDS:  Add, Begin, Color, Delete, Killall, Lock, Move, New, Split";

void EditMenu(Editor& ed);
// One EDIT command by its letter (also the lock's direct keys A, D, L, M).
void EditCommand(Editor& ed, const std::string& key);

void AddPoint(Editor& ed);
void MovePoint(Editor& ed);
void DeletePoint(Editor& ed);
void NewFeature(Editor& ed);
// EDIT-B: the same, told to go on with the digitizer; only while it is on.
void BeginFeature(Editor& ed);
// A feature of that name and colour begun at the cursor without questions,
// its first point the current point; the note goes on the last row.
void StartFeature(Editor& ed, const std::string& name, int colour, const std::string& note);
// The digitizer's colour hotkeys and buttons: StartFeature with EDIT-B's note.
void StartDigitizerFeature(Editor& ed, const std::string& name, int colour);
void ChangeColour(Editor& ed);
void KillFeature(Editor& ed);
void SplitFeature(Editor& ed);
void ToggleEditLock(Editor& ed);
// Shift-F8: a "Ref Point" feature, a closed 10 x 6 pixel box from the cursor.
void AddReferenceMarker(Editor& ed);

// One pass of the clear-single-points task: an empty feature is continued by
// the next one, a feature of a single point begins the next one (which takes
// its colour), each time with the next feature's start and name removed; a
// feature start of colour 0 gets colour 15.  Returns the records removed, each
// one counted in ModCount.
int ClearSinglePoints(MapModel& m);

}  // namespace etcher
