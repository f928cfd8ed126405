#pragma once
// The packet decoder's entry: every line the TNC prints goes through
// DecodeLine, which cleans it, recognises the lines that are not packets,
// splits the header, dispatches the information field to its decoder and
// shows on the bottom row how the line was understood.
#include <string>

namespace kivu {

struct Station;

// Decodes one received line.  A follow-up line for the receive pass is left
// in st.link.FollowUpLine; the last bottom label in st.decode.LastLabel.
void DecodeLine(Station& st, const std::string& line);

// The cleaning of a line: a "p1 " / "p2 " port prefix off, then characters
// that cannot start a line removed from the front (at most length - 1 of
// them) up to the first blank, "$", "%", "@", letter A-Z or digit; keep_stx
// also stops at an STX (ARNAV data on a shared port).
std::string CleanLine(const std::string& line, bool keep_stx);

// A "KIVU DE" position line without a packet header, rewritten as a packet
// from the call it names to "KIVU".  Other lines come back unchanged.
std::string RewriteKivuDe(const std::string& line);

// The bottom-row echo of a line from column 6, cut to end at column 79 (with
// JunkFilter a text holding control characters is replaced by a note); nothing
// on the VIEW page or while dozing.
void EchoOnBottomRow(Station& st, const std::string& text);

}  // namespace kivu
