#pragma once
// A message line taken apart without the station: whom it is for and what it
// is (kivu/decode/message.cpp tells the columns).  The station files, answers
// and acknowledges it (kivu/station/messages.h).
#include <string>
#include <string_view>

namespace kivu {

enum class MessageKind {
  kNoText,         // no ":" after the addressee: nothing happens
  kBulletin,       // addressee "BLN" + key
  kBetweenOthers,  // traffic between other stations (the mail ring)
  kQuery,          // to the own call: "?KIVU" + letter
  kAck,            // to the own call: "ack" + identifier
  kReject,         // to the own call: "rej" + identifier
  kToUs,           // to the own call: a message for the operator
};

struct MessageHeard {
  MessageKind kind = MessageKind::kNoText;
  std::string addressee;  // upper-cased, up to its first blank from position 3 on
  std::string ack_id;     // kAck: the identifier acknowledged (one character)
  std::string stored;     // kToUs: the line as stored: sender (9) + 67 characters from the ":"
};

// The message whose information starts after start in line (start is the ":"
// that opens the information field, or the one before the addressee of the
// new form); src_call is the sender blank-padded to 9, own_call the own call
// without trailing blanks.
MessageHeard DecodeMessageLine(std::string_view line, int start, std::string_view src_call, std::string_view own_call);

// The addressee of a message whose information starts after start: up to
// its first blank when that lies at position 3 or later, else the 9
// characters; upper-cased.
std::string MessageAddressee(std::string_view line, int start);

}  // namespace kivu
