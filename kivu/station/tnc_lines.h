#pragma once
// TNC line input: the byte stream of port 1 becomes lines in st.link.RxLine,
// and the receive pass hands every line the TNC prints to the packet decoder.
#include <cstddef>
#include <string>

namespace kivu {

struct Station;
struct LinkState;

// How long ReadTncLine waits for a carriage return: the ordinary and the long form.
inline constexpr float kTncLineWaitSeconds = 1.0f;
inline constexpr float kTncLongLineWaitSeconds = 4.0f;
// RxPending never holds a line longer than this: past it the text is
// delivered as a line without waiting for its end, and the rest of that
// line, up to its end, is dropped.
inline constexpr std::size_t kMaxTncLineChars = 4096;
inline constexpr std::size_t kRawRingSlots = 13;

// Takes the next line from RxPending into RxLine, reading port 1 until a
// line end (a carriage return or a line feed; CR LF is one) comes or
// timeout_s passes; at the time-out whatever is pending (perhaps nothing)
// becomes the line.  The line end is not kept, and characters below a blank
// are removed from the front of the line, stopping at an STX (character 2),
// which starts ARNAV data.
void ReadTncLine(Station& st, float timeout_s);

// Throws away the unfinished line (before a reply is read afresh).
void ForgetPendingLine(LinkState& link);

// The front-of-line rule of ReadTncLine on its own.
std::string StripLeadingControls(const std::string& line);

// Waits 0.02 s (stretched at low baud rates) and throws away everything
// waiting on port 1.
void FlushTnc(Station& st);

// The receive pass: while characters wait on port 1 (or a whole line is
// pending), each line is read, noted in LastTncLineTime, kept in RawRing when
// longer than 2 characters, counted for the channel load and decoded; a
// follow-up line the decoder leaves in st.link.FollowUpLine is handled next
// as if it had been received.
void ReceiveTncLines(Station& st);

}  // namespace kivu
