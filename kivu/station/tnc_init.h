#pragma once
// The TNC initialisation sequence and the UNPROTO head it sets.
#include <string>

namespace kivu {

struct Station;

// The TNC command files in the station directory.
inline constexpr const char* kTaprInitFile = "SYSTEM\\initTAPR.tnc";
inline constexpr const char* kAeaInitFile = "SYSTEM\\initAEA.tnc";

// Puts the TNC in command mode, plays its command file, sets UNPROTO, MYCALL,
// the band settings and the alias, and returns it to converse mode.  Nothing
// is read back: the pauses are the only pacing.
void InitialiseTnc(Station& st);

// The UNPROTO command head the station's formats and modes call for, such as
// "UN KIVU" (also kept in st.link.UnprotoHead by InitialiseTnc).
std::string UnprotoHeadFor(const Station& st);

// The 6-character grid square (Maidenhead locator) of a position, longitude
// positive west; positions off the globe are clamped to its edges.
std::string GridSquare(float lat_deg, float lon_west_deg);

}  // namespace kivu
