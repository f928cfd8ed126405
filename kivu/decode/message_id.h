#pragma once
// Message identifiers of 1 to 5 letters or digits, as today's stations send
// them, and the acknowledgements that carry them back.
//
//   "hello there{12"      text "hello there", identifier "12"
//   "see you{AB}7"        identifier "AB"; "7" acknowledges our line "7"
//                         (the "{MM}AA" form: a reply that is an ack too)
//   "ack12", "REJ12"      acknowledgement, rejection of identifier "12"
//   "ackAB}7"             the acknowledgement of "{AB}7": identifier "AB"
//   "text{123456", "text{1.2", "text{"   no identifier: the text stays whole
//
// An acknowledgement whose identifier is none of these (6 or more
// characters, punctuation) is read as the single character after "ack", the
// way the one-character identifiers of the older stations were read.
#include <optional>
#include <string>
#include <string_view>

namespace kivu {

inline constexpr std::size_t kLongestMessageId = 5;

// 1-5 letters or digits.
bool IsMessageId(std::string_view id);

struct MessageText {
  std::string text;       // without "{" + identifier; the whole text when there is none
  std::string id;         // "" for a message that wants no acknowledgement
  std::string reply_ack;  // AA of "{MM}AA": the identifier of ours it acknowledges, "" none
};

// The text of a message (what follows the ":" after the addressee).
MessageText ReadMessageText(std::string_view text);

enum class AckKind { kAck, kReject };

struct AckText {
  AckKind kind = AckKind::kAck;
  std::string id;      // the identifier acknowledged ("" when "ack" ends the text)
  bool whole = true;   // false: only the character after "ack" could be read
};

// "ack" or "rej" (either case) + identifier; nothing for any other text.
std::optional<AckText> ReadAckText(std::string_view text);

// Whether the acknowledgement is of our line with identifier ours (what we
// sent after the "{": "7", "12", "AB}" or "AB}7").
bool AcknowledgesOurs(std::string_view ours, const AckText& ack);

// Whether the received text, heard from the same sender as the stored one,
// repeats it: the same identifier with the same text (the ack a reply
// carries may have changed), or for messages without one the same text.  The
// identifier alone is not enough: a sender numbering 1 to 9 comes round to
// the same one with a new message.
bool RepeatsMessage(std::string_view stored_text, std::string_view received_text);

}  // namespace kivu
