#pragma once
// The receiving side of one-line messaging: messages and acknowledgements to
// the operator, bulletins, traffic between other stations and queries, with
// the "MSGS" and "BLTNS" pages.
//
// Positions are 1-based in the monitor line.  A message's information holds
// the addressee (9) at start + 1, a ":" at start + 10 and the text after it.
#include <string>

#include "kivu/decode/message.h"     // MessageAddressee
#include "kivu/decode/message_id.h"  // MessageText

namespace kivu {

struct Station;
struct DecoderResult;

inline constexpr int kMaxInMsgs = 22;       // InMsgs slots 1..22, shared with the outgoing lines
inline constexpr int kMaxBulletins = 23;    // Bulletins slots 1..23; slot 24 is the work slot
inline constexpr int kPrintBulletins = 1;   // printer flag "B"
inline constexpr int kPrintMail = 16;       // printer flag "T"


// A message, acknowledgement, bulletin or query: filed, answered and
// acknowledged.  result->BottomLabel carries the "DUPE[n]" label of a repeat.
void DecodeMessage(Station& st, const std::string& line, int start, const std::string& src_call,
                   DecoderResult* result);

// A message taken apart (DecodeMessageLine, kivu/decode/message.h) applied:
// a bulletin or mail filed, a query answered, an acknowledgement or a reject
// taken, a message to us stored and acknowledged.
void ApplyMessage(Station& st, const MessageHeard& heard, const std::string& line, int start,
                  const std::string& src_call, DecoderResult* result);

// A message to the operator: stored_line is the sender (9) + the text from
// the ":" after the addressee as far as it is kept, received the whole text
// read (its identifier may lie past what is kept), received_line the monitor
// line.  Repeats are counted and their acknowledgement noted for a second
// send; a new line is stored unless the message area is full.  Returns
// ":ack" + identifier, ":rej" + identifier when the area is full, or ":" for
// a message without an identifier (which is never acknowledged).
std::string ReceiveIncoming(Station& st, const std::string& stored_line, const MessageText& received,
                            const std::string& src_call, const std::string& received_line, DecoderResult* result);

// An old-style message addressed to the own call through the destination:
// text is its information field.  Nothing is acknowledged for it, now or
// later; returns the acknowledgement text as ReceiveIncoming does.
std::string ReceiveToMe(Station& st, const std::string& text, const std::string& src_call);

// Each periodic pass: the noted acknowledgement of a repeated message goes
// out once its count passes 30 seconds.
void PendingAckStep(Station& st);

// A bulletin (addressee "BLN" + letter) filed in the sorted Bulletins table:
// a line with the same key replaces the old one; an identical line changes nothing.
void StoreBulletin(Station& st, const std::string& line, int start, const std::string& sender,
                   const std::string& addressee);
// A message between two other stations into MailRing, unless it is an
// acknowledgement or already there.
void StoreMail(Station& st, const std::string& line, int start, const std::string& sender,
               const std::string& addressee);

// A query to the own station (general: "?KIVU?" from dispatch, start the
// header's ":"; otherwise a message "?KIVU" + letter, start before the addressee).
void AnswerQuery(Station& st, const std::string& line, int start, const std::string& src_call, bool general);

// The "K" key on the "MSGS" page: incoming line 1 goes, the rest move up.
void DeleteOldestIncoming(Station& st);
// Alt-E on the "BLTNS" page: every bulletin goes and the page is drawn again.
void EraseAllBulletins(Station& st);

}  // namespace kivu
