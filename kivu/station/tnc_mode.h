#pragma once
// The command/converse hand-shake that runs before every transmission that
// changes TNC settings, and the query of the TNC's digipeater path.  Replies
// read here are taken as the TNC's answers and are not decoded.
#include <string>

namespace kivu {

struct Station;

inline constexpr const char* kTncPrompt = "cmd:";
inline constexpr int kTncNotRespondingColour = 12;

// Puts the TNC in command mode (Ctrl-C, and an empty command when nothing
// comes back), then sends MYCALL with the own call, "D", the pending one-shot
// command (which is then cleared) and the UNPROTO head with st.link.TxPath,
// which becomes the path in force.  A TNC whose reply does not end in "cmd:"
// gets " TNC not responding " as the top-right notice; the sequence goes on.
// True when the prompt came.
bool TncCommandMode(Station& st);

// Back to converse mode: what is written to port 1 from now on is sent as the
// information field of a packet.
void TncConverse(Station& st);

// Asks the TNC for its UNPROTO setting ("UN " alone) and returns the
// digipeater path it reports (" VIA RELAY,WIDE"), "" for none.  Waiting input
// and RxPending are thrown away first.
std::string QueryUnproto(Station& st);

// The path in a reply to "UN ": from the blank before the "VIA" found (case-
// blind) at or after 1-based position 7, when that blank is at 1-based
// position 12..20; "" otherwise.
std::string PathFromUnprotoReply(const std::string& reply);

}  // namespace kivu
