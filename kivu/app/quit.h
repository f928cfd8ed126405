#pragma once
// The quit sequence of key Q: it explains what is saved, asks for Q once
// more, hands the TNC back to the operator (command mode, the position beacon
// every 20 minutes, the restore file, AUTOLF) and saves all station data
// before the program ends.
namespace kivu {

struct Station;

// Runs the quit sequence.  Any key but Q at its question returns to the
// program; with Q it ends by setting st.Quitting, and the main loop stops.
void Quit(Station& st);

// The quit's steps for the TNC without its questions, for a program stopped
// by a signal or a closed window: command mode, the TNC's own beacon every
// 20 minutes (B E 120), the restore file, AUTOLF, and the BIOS serial table
// put back.  The caller saves the station data.
void HandBackTncOnStop(Station& st);

// Sends every line of "SYSTEM\RESTORE.TNC" that does not start with "*" to
// the TNC, each followed by TncPause(0.05).  A missing file shows
// "File SYSTEM\RESTORE.TNC not found!..." four rows above the bottom and
// nothing is sent.
void SendRestoreFile(Station& st);

}  // namespace kivu
