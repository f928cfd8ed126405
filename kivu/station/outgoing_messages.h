#pragma once
// The operator's outgoing one-line messages and bulletins: entry, numbering,
// sending with growing retry intervals until the addressee acknowledges,
// one line at a time to each addressee, and erasing.  The operator's entry
// and erase dialogs are in the ui (message_entry, outgoing_erase).
//
// An OutMsgs line: columns 1-3 "To " or a saved path's two-letter name + " ",
// 4-12 the addressee (9), 13 ":", then the text and "{" + identifier (1-9).
// An acknowledged line reads "*ACK* " in columns 13-18.
#include <string>

namespace kivu {

struct Station;
struct StationTables;

inline constexpr int kMaxOutMsgs = 9;             // OutMsgs slots 1..9
inline constexpr float kFirstRetryPeriod_s = 8;   // a new or freshly due line's interval

// The operator's message command: the "S" key (reply false: the addressee is
// always asked, the previous line's addressee and path prefix are offered)
// and F2 (reply true: to the sender of the newest incoming message, asked
// only when there is none).  A station selected on a list page or with the
// cursor is offered first, and the selection ends.
void EnterMessage(Station& st, bool reply);

// Sends what is due, with transmission on or forced: which "" all due lines,
// "M" messages only, "B" messages and bulletins, "U" bulletins only.  One
// line per addressee per pass; a forced send keeps the line's interval.
void SendDueMessages(Station& st, const std::string& which = "");

// sender (9 characters) acknowledged the outgoing line with identifier: the
// line is marked, and the next line to the same addressee goes at once.
void AckReceived(Station& st, const std::string& sender, const std::string& identifier);

// Line 1 goes, the line that moves up is due at once, and the due lines are
// sent.
void EraseFirstOutgoingAndSendNext(Station& st);

// Whether slot is a line of the outgoing table (1..OutMsgCount).
bool HoldsOutgoingLine(const StationTables& t, int slot);

// The first acknowledged line goes; false when there is none.
bool DeleteFirstAcknowledged(Station& st);

// Line slot (1..OutMsgCount) goes; later lines move up with their times.
void DeleteOutgoing(Station& st, int slot);

}  // namespace kivu
