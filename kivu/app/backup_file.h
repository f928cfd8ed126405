#pragma once
// The backup file ("BK file"): a snapshot of the station tables and the view
// as lines of a one-letter tag, a comma and the record's text, so that what
// the station heard can be saved, reloaded, merged with another station's
// snapshot or shared over a network drive.
//
//   c  view centre latitude, longitude and range (PRINT form, comma-separated)
//   l  LatestList 0..LatestCount, trailing blanks off (slot 0 the own status)
//   d  DigiList 1..LatestCount        s  OutMsgs 1..OutMsgCount
//   t  InMsgs 1..InMsgCount           p  PosList 1..PosCount
//   a  TrafficLog 1..TrafficCount     r  MailRing, oldest first (23 lines)
//   n  for 0..LatestCount: call (9) + HeardHours row, trailing blanks off
// Older files carry "h" records (call, hourly counts oldest first, ended by a
// number of 990 or more) instead of "n".
#include <string>
#include <vector>

namespace kivu {

struct Station;

// The records of the file in the order above, each ended by CR LF.
std::string FormatBackup(const Station& st);

// What reading the records found.
struct BackupLoadResult {
  bool own_file = false;    // the first "l" record carried the own status's call
  bool old_heard = false;   // "h" records (the old heard format) were read
  int ring_records = 0;     // "r" records read, at most 23
};

// Reads backup records into the tables and the view, with the caps that keep
// every table inside its slots (l: 94, d: 95, p: 94, a: 48, r: 23, s: 9,
// t: 22; further records overwrite the last slot).  replace empties the
// lists first and takes ring lines, heard counts and (own file only) message
// lines; otherwise the records are appended.  Unknown tags are skipped.
// Touches neither the screen nor the files, so that any bytes can be fed in.
BackupLoadResult LoadBackupLines(Station& st, const std::vector<std::string>& lines, bool replace);

// Saves the backup.  With ask the operator may name another file ("N" for
// none) and the name is completed in "BAKS" with ".BK"; without, default_name
// is used as given (the network data file lives outside "BAKS").  The track
// history and traffic log are written too: forced unless the name ends in
// "BACKUP.BK" or "DAT", otherwise only with logging on.  An open NMEA log is
// closed.  A failure leaves the old file whole and is told on screen (the
// error handler's note and a red " SAVE FAILED! " line) and on standard
// error; a missing directory ends the save there.  False when the file was
// not written ("NONE" counts as done).
bool SaveBackup(Station& st, bool ask, const std::string& default_name);

// Loads a backup (name completed in "BAKS" with ".BK").  Replace mode when
// replace is asked or PosList or LatestList is empty; merge mode otherwise.
// A file that cannot be read is reported and changes nothing.
void LoadBackup(Station& st, const std::string& name, bool replace);

// "Enter (N)ONE or filename if other than (" + default + ")"; the answer as
// typed ("" keeps the default).
std::string AskBackupName(Station& st, const std::string& default_name);

// Lists "BAKS\*.*" and asks for a file to reload: "B" gives "BACKUP.BK", an
// empty answer "" (no reload), anything else the name as typed.
std::string AskReloadName(Station& st);

}  // namespace kivu
