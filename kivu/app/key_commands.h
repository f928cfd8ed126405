#pragma once
// The key commands: every command of the station starts with one key stroke
// taken by the main loop.  DispatchKey takes that key, runs its command from
// the one-character or the extended-key table, and does the housekeeping
// that follows every key.
#include <string>

namespace kivu {

struct Station;

// Takes at most one key - BreakKey when set (it is emptied, and the
// keyboard is not read in that pass, so no typed key is lost), else KeyQueue
// when it holds one, else the keyboard without waiting - stores
// it in LastKey upper-cased (ASCII letters only, the scan character of an
// extended key too, so that Ctrl-PgDn arrives as NUL "V"), runs its command
// to the end and then the housekeeping.  Without a key nothing happens.
void DispatchKey(Station& st);

// Runs the command of a key as DispatchKey has taken it (one character, or
// NUL and a scan code), followed by the housekeeping.
void RunKeyCommand(Station& st, const std::string& key);

// The one-character table and the extended-key table (page keys first).
// Keys that are in neither do nothing.
void RunSingleKey(Station& st, char key);
void RunExtendedKey(Station& st, unsigned char scan);

// Enter on the map: the P-list entry within Range x 0.0008 degrees of the map
// cursor, searched from PosCount down to 0, becomes CurPos and is hooked (or
// released when it already was); without one "Nothing found..." is shown.
void SelectAtCursor(Station& st);

// The housekeeping after every key: LastKeyTime, the connected and NETCON
// notices, the dozing note, leaving the hook and the map modes off the map,
// the VIEW refresh, the game line and the bulletin / inhibit reminder.
void AfterKey(Station& st);

// "My Move #" and "    His #" with the two game move counters, in the
// corner note framed in colour 14.
void ShowGameLine(Station& st);

}  // namespace kivu
