#pragma once
// The operator's saved digipeater paths: twelve named slots (a two-letter name
// in columns 1-2, the path from column 3, "*" for a free slot), up to three
// alternate paths the transmit scheduler picks with given percentages, and
// the direct setting of the TNC's UNPROTO path.  The operator's dialogs and
// the list page are in the ui (digipath_dialogs).
#include <string>

namespace kivu {

struct Settings;
struct Station;

inline constexpr int kDigiPathSlots = 12;  // saved paths 1..12
inline constexpr int kAltPathSlots = 3;    // alternates 1..3; slot 0 is the main path

// The two-letter name of a saved path's slot, "* " for a free one.
std::string DigiPathName(const Settings& s, int slot);

// Puts in force, at once, the saved path whose name is the first two
// characters of name.  False, and nothing changes, when no slot carries it.
bool UseNamedPath(Station& st, const std::string& name);

// As UseNamedPath, and the path becomes the configured path and the main one
// of the alternates.
bool ConfigureNamedPath(Station& st, const std::string& name);

// answer is a two-letter name, "VIA" and the digipeaters (at least 5
// characters; shorter ones save nothing).  It goes, up to 64 characters,
// into the slot carrying that name, else the last free slot, else the last.
void SaveDigiPath(Settings& s, const std::string& answer);

// Every slot named name becomes free.
void DeleteDigiPath(Settings& s, const std::string& name);

// Alternate alt (1-3) becomes the path named by the first two characters of
// name, used pct percent of the time (held to 0-50); an empty name clears it.
void SetAltPath(Settings& s, int alt, const std::string& name, float pct);

// The main path (alternate slot 0) gets the percentage the alternates leave.
void ShareMainPath(Settings& s);

// The TNC is interrupted (Ctrl-C) before its path is read and set.
void InterruptTnc(Station& st);

// The TNC's path becomes the configured one; a TNC that says nothing leaves
// it.  True when the TNC answered.
bool RefreshConfiguredPath(Station& st);

// Sets the TNC's UNPROTO path to answer ("NONE", or meteor-scatter mode, for
// no digipeaters; "" changes nothing), takes the configured path from the
// TNC's reply, returns it to converse mode and drops what it sent meanwhile.
void ChangeTncPath(Station& st, const std::string& answer);

}  // namespace kivu
