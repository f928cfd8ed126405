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

using textutil::MidView;

constexpr int kStoredText = 67;  // characters kept from the ":" on
constexpr std::size_t kCallWidth = 9;

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The addressee as it stands in the line (the 9 characters, or up to the
// first blank at position 3 or later), not yet upper-cased.
std::string_view AddresseeText(std::string_view line, int start) {
  const std::string_view nine = MidView(line, start + 1, static_cast<int>(kCallWidth));
  const std::size_t blank = nine.find(' ');
  return blank != std::string_view::npos && blank >= 2 ? nine.substr(0, blank) : nine;
}

// text in capitals equals upper (given in capitals).
bool EqualsInCapitals(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Upper(text[i]) != upper[i]) return false;
  }
  return true;
}

// The addressee upper-cased into out.
void TakeAddressee(std::string_view line, int start, std::string& out) {
  out.assign(AddresseeText(line, start));
  for (char& c : out) c = Upper(c);
}

}  // namespace

std::string MessageAddressee(std::string_view line, int start) {
  std::string addressee;
  TakeAddressee(line, start, addressee);
  return addressee;
}

MessageHeard DecodeMessageLine(std::string_view line, int start, std::string_view src_call, std::string_view own_call) {
  MessageHeard heard;
  if (MidView(line, start + 10, 1) != ":") return heard;  // no text after an addressee
  TakeAddressee(line, start, heard.addressee);
  if (heard.addressee != own_call) {
    heard.kind = heard.addressee.starts_with("BLN") ? MessageKind::kBulletin : MessageKind::kBetweenOthers;
    return heard;
  }
  const std::string_view head = MidView(line, start + 11, 3);
  if (EqualsInCapitals(head, "?KI")) {
    heard.kind = MessageKind::kQuery;
  } else if (EqualsInCapitals(head, "ACK")) {
    heard.kind = MessageKind::kAck;
    const std::optional<AckText> ack = ReadAckText(MidView(line, start + 11));
    if (ack) {
      heard.ack_id = ack->id;
    } else {
      heard.ack_id.assign(MidView(line, start + 14, 1));
    }
  } else if (EqualsInCapitals(head, "REJ")) {
    heard.kind = MessageKind::kReject;
  } else {
    heard.kind = MessageKind::kToUs;
    const std::string_view text = MidView(line, start + 10, kStoredText);
    heard.stored.reserve(kCallWidth + text.size());
    heard.stored.assign(src_call.substr(0, kCallWidth));
    heard.stored.resize(kCallWidth, ' ');
    heard.stored += text;
  }
  return heard;
}

}  // namespace kivu
