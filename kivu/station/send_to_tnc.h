#pragma once
// The one routine through which a packet's text reaches the TNC, and the
// choice of the digipeater path for a transmission.
#include <string>
#include <vector>

namespace kivu {

struct Station;

// Kinds of SendToTnc.
enum class SendKind {
  kSingle,  // one send
  kBeacon,  // path warnings, and the second send on a two-port TNC
  kAck,     // message acknowledgement: the second send too
};

// Writes text (trailing blanks off) to the TNC in converse mode as one packet,
// every control character (and 8-bit byte a 7-bit TNC reads as one) blanked:
// the " Sending to TNC " notice and tone 13 first (not while dozing); for a
// beacon, a warning box when the configured path wastes channel capacity;
// for a beacon or acknowledgement with TwoPortTnc on, the same text again on
// the other radio port between port-switch prefixes.  Notes LastTxTime.
void SendToTnc(Station& st, SendKind kind, const std::string& text);

// The warning lines for a beacon sent with the configured path, empty when
// the path is fine.  Positions are those of the first occurrence in the path.
std::vector<std::string> PathWarning(const std::string& path, bool hf_band, bool dual_band);

// Picks the path for the next transmission: with random_choice the
// configured path, replaced by each named alternate path 1-3 with its
// percentage; without it st.link.TxPath as the caller set it.  When that path
// is not the one in force, waits until 5 s after the last transmission
// ("Pause, changing DIGI ") and gives the TNC the new UNPROTO path.
void ChooseTxPath(Station& st, bool random_choice);

// The path text (from column 3, trailing blanks off) of the saved path whose
// two-letter name is the first two characters of name; false when none.
bool NamedPathText(const Station& st, const std::string& name, std::string* path);

}  // namespace kivu
