// Message lines taken apart with no station: whom a message is for and what
// it is, from the line, the sender and the own call alone.
#include "kivu/decode/message.h"

#include <gtest/gtest.h>

#include <string>

namespace kivu {
namespace {

struct Case {
  const char* info;  // the information field, after "KB8MSG>KIVU:"
  MessageKind kind;
  const char* addressee;
  const char* detail;  // the ack identifier or the stored line
};

TEST(MessageDecode, TellsWhomAndWhat) {
  const std::string header = "KB8MSG>KIVU:";
  const int start = static_cast<int>(header.size()) + 1;  // the ":" before the addressee (1-based)
  for (const Case& c : {Case{":KI0OWN   :hello there{5", MessageKind::kToUs, "KI0OWN", "KB8MSG   :hello there{5"},
                        Case{":ki0own   :lower-case call", MessageKind::kToUs, "KI0OWN", "KB8MSG   :lower-case call"},
                        Case{":KI0OWN   :ack5", MessageKind::kAck, "KI0OWN", "5"},
                        Case{":KI0OWN   :REJ5", MessageKind::kReject, "KI0OWN", ""},
                        Case{":KI0OWN   :?KIVUP", MessageKind::kQuery, "KI0OWN", ""},
                        Case{":BLN1     :club meeting", MessageKind::kBulletin, "BLN1", ""},
                        Case{":KI0OTHER :hi there{1", MessageKind::kBetweenOthers, "KI0OTHER", ""},
                        Case{":KI0OWN   no colon", MessageKind::kNoText, "", ""}}) {
    const MessageHeard heard = DecodeMessageLine(header + c.info, start, "KB8MSG   ", "KI0OWN");
    EXPECT_EQ(heard.kind, c.kind) << c.info;
    EXPECT_EQ(heard.addressee, c.addressee) << c.info;
    EXPECT_EQ(heard.kind == MessageKind::kAck ? heard.ack_id : heard.stored,
              heard.kind == MessageKind::kAck || heard.kind == MessageKind::kToUs ? c.detail : "")
        << c.info;
  }
}

TEST(MessageDecode, TheStoredTextKeeps67CharactersFromTheColon) {
  const std::string text = ":" + std::string(80, 'x');
  const MessageHeard heard = DecodeMessageLine("KB8MSG>KIVU::KI0OWN   " + text, 13, "KB8MSG   ", "KI0OWN");
  EXPECT_EQ(heard.stored, "KB8MSG   " + text.substr(0, 67));
}

}  // namespace
}  // namespace kivu
