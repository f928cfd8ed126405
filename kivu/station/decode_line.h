#pragma once
// The packet decoder's entry: every line the TNC prints goes through
// DecodeLine: Decode cleans it, recognises the lines that are not packets and
// splits the header; the station applies what it found, dispatches the
// information field to its decoder and shows on the bottom row how the line
// was understood.
#include <string>

#include "kivu/decode/decode.h"  // CleanLine, RewriteKivuDe

namespace kivu {

struct Station;

// Decodes one received line.  A follow-up line for the receive pass is left
// in st.link.FollowUpLine; the last bottom label in st.decode.LastLabel.
void DecodeLine(Station& st, const std::string& line);

// The bottom-row echo of a line from column 6, cut to end at column 79 (with
// JunkFilter a text holding control characters is replaced by a note); nothing
// on the VIEW page or while dozing.
void EchoOnBottomRow(Station& st, const BottomEcho& echo);

}  // namespace kivu
