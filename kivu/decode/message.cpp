// Messages to the operator: filing, repeats, acknowledgements and the
// automatic reply; the dispatch of a message by its addressee.
//
//   KB8MSG>KIVU::KI0OWN   :hello there{5
//   stored in InMsgs as "KB8MSG   :hello there{5", answered "KB8MSG   :ack5"
//
//   start      the ":" that opens the information field
//   start+1-9  addressee, blank-padded; it ends at its first blank from
//              position 3 on, and is compared in capitals
//   start+10   ":" (without it the line is no message and nothing happens)
//   start+11-  text, of which 67 characters are kept from the ":" on; a
//              final "{" + 1-5 letters or digits (before "}" in "{MM}AA")
//              is the identifier to acknowledge
// Addressed to the own call the text is a query ("?KIVU" + letter), an
// acknowledgement ("ack" + identifier), a rejection ("rej": a tone) or a
// message for the operator; "BLN" + key goes to the bulletins; any other
// addressee is traffic between other stations (the mail ring).
// Quirks: a repeat is counted ("DUPE[n]") and its acknowledgement sent once
// more after 30 s, with a routing warning from the fourth repeat on (not in
// meteor-scatter mode); a full message area answers "rej"; a sender that is
// no call sign, or a message without an identifier, is never answered.
#include "kivu/decode/message.h"

#include <optional>

#include "kivu/decode/message_id.h"

#include "shared/text/basic.h"

namespace kivu {
namespace {

using textutil::LeftView;
using textutil::Mid;
using textutil::MidView;

constexpr int kStoredText = 67;  // characters kept from the ":" on

}  // namespace

std::string MessageAddressee(const std::string& line, int start) {
  const std::string_view nine = MidView(line, start + 1, 9);
  const int blank = textutil::Instr(nine, " ");
  return textutil::Ucase(blank >= 3 ? LeftView(nine, blank - 1) : nine);
}

MessageHeard DecodeMessageLine(const std::string& line, int start, const std::string& src_call,
                               const std::string& own_call) {
  MessageHeard heard;
  if (MidView(line, start + 10, 1) != ":") return heard;  // no text after an addressee
  heard.addressee = MessageAddressee(line, start);
  if (heard.addressee != own_call) {
    heard.kind = heard.addressee.starts_with("BLN") ? MessageKind::kBulletin : MessageKind::kBetweenOthers;
    return heard;
  }
  const std::string head = textutil::Ucase(MidView(line, start + 11, 3));
  if (head == "?KI") {
    heard.kind = MessageKind::kQuery;
  } else if (head == "ACK") {
    heard.kind = MessageKind::kAck;
    const std::optional<AckText> ack = ReadAckText(MidView(line, start + 11));
    heard.ack_id = ack ? ack->id : Mid(line, start + 14, 1);
  } else if (head == "REJ") {
    heard.kind = MessageKind::kReject;
  } else {
    heard.kind = MessageKind::kToUs;
    heard.stored.assign(LeftView(src_call, 9));
    heard.stored.resize(9, ' ');
    heard.stored += MidView(line, start + 10, kStoredText);
  }
  return heard;
}

}  // namespace kivu
