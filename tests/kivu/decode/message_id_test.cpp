// Message identifiers of up to five characters, the "{MM}AA" form, and the
// acknowledgements that carry them back.
#include "kivu/decode/message_id.h"

#include <gtest/gtest.h>

#include <string>

namespace kivu {
namespace {

// Checks how a message text is split into body, identifier and reply acknowledgement, how an "ack"
// or "rej" text is read, and how both are used. AcknowledgesOurs holds an identifier we sent
// against an AckText, and RepeatsMessage compares two received texts after splitting them. An
// empty identifier means that there is none, so it must not match anything.
struct TextCase {
  const char* name;
  const char* text;
  const char* body;
  const char* id;
  const char* reply_ack;
};

class MessageTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(MessageTextTest, SplitsTextAndIdentifier) {
  // A text with a malformed identifier has to come back whole, with id and reply_ack both empty,
  // so that no typed characters are lost.
  const MessageText m = ReadMessageText(GetParam().text);
  EXPECT_EQ(m.text, GetParam().body);
  EXPECT_EQ(m.id, GetParam().id);
  EXPECT_EQ(m.reply_ack, GetParam().reply_ack);
}

// In "see you{AB}7" the last "{" ends the body, AB is the identifier and the 7 after "}"
// acknowledges a line of ours. Each row's name becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, MessageTextTest,
    ::testing::Values(
        TextCase{"OneCharacter", "hello there{5", "hello there", "5", ""},
        TextCase{"TwoCharacters", "hello there{12", "hello there", "12", ""},
        TextCase{"FiveCharacters", "hello there{Ab3dE", "hello there", "Ab3dE", ""},
        TextCase{"ReplyAck", "see you{AB}7", "see you", "AB", "7"},
        TextCase{"ReplyAckLong", "see you{AB}12345", "see you", "AB", "12345"},
        TextCase{"ReplyAckNothingYet", "see you{AB}", "see you", "AB", ""},
        TextCase{"LastBraceCounts", "a {curly} one{3", "a {curly} one", "3", ""},
        TextCase{"EmptyText", "{9", "", "9", ""},
        // Not identifiers: the text stays whole and nothing is acknowledged.
        TextCase{"None", "hello there", "hello there", "", ""},
        TextCase{"SixCharacters", "hello{123456", "hello{123456", "", ""},
        TextCase{"Punctuation", "hello{1.2", "hello{1.2", "", ""},
        TextCase{"QueryAnswerMark", "Dir= KB1ABC {:", "Dir= KB1ABC {:", "", ""},
        TextCase{"BraceAtTheEnd", "hello{", "hello{", "", ""},
        TextCase{"TrailingBlank", "hello{12 ", "hello{12 ", "", ""},
        TextCase{"EmptyIdBeforeClose", "hello{}7", "hello{}7", "", ""},
        TextCase{"ReplyAckTooLong", "hello{AB}123456", "hello{AB}123456", "", ""},
        TextCase{"ReplyAckPunctuation", "hello{AB}7!", "hello{AB}7!", "", ""},
        TextCase{"EightBit", "hello{1\xe9", "hello{1\xe9", "", ""}),
    [](const ::testing::TestParamInfo<TextCase>& p) { return std::string(p.param.name); });

TEST(MessageId, IsOneToFiveLettersOrDigits) {
  EXPECT_TRUE(IsMessageId("1"));
  // These characters sit at the ends of the permitted ranges, where a wrong comparison would show,
  // and five is the greatest length.
  EXPECT_TRUE(IsMessageId("aZ09z"));
  EXPECT_FALSE(IsMessageId(""));
  EXPECT_FALSE(IsMessageId("123456"));
  EXPECT_FALSE(IsMessageId("1-2"));
  EXPECT_FALSE(IsMessageId("1 2"));
}

// When is_ack is false the last three members are not looked at. When whole is false, only the one
// character after "ack" was taken as the identifier.
struct AckCase {
  const char* name;
  const char* text;
  bool is_ack;       // false: not an acknowledgement or rejection at all
  AckKind kind;
  const char* id;
  bool whole;
};

class AckTextTest : public ::testing::TestWithParam<AckCase> {};

TEST_P(AckTextTest, ReadsKindAndIdentifier) {
  const std::optional<AckText> ack = ReadAckText(GetParam().text);
  // The ASSERT ends the test on a mismatch, and the return below covers texts that are rightly no
  // acknowledgement, so an empty optional is not dereferenced.
  ASSERT_EQ(ack.has_value(), GetParam().is_ack);
  if (!ack) return;
  EXPECT_EQ(ack->kind, GetParam().kind);
  EXPECT_EQ(ack->id, GetParam().id);
  EXPECT_EQ(ack->whole, GetParam().whole);
}

// The word is matched in either case, and "}" with what follows is cut off: "ackAB}7" gives AB.
// Six characters cannot be an identifier, so "ack123456" falls back to "1" with whole false. A
// bare "ack" still counts as one, with an empty identifier.
INSTANTIATE_TEST_SUITE_P(
    Texts, AckTextTest,
    ::testing::Values(AckCase{"One", "ack5", true, AckKind::kAck, "5", true},
                      AckCase{"Two", "ack12", true, AckKind::kAck, "12", true},
                      AckCase{"Five", "ackAB12C", true, AckKind::kAck, "AB12C", true},
                      AckCase{"UpperCase", "ACK12", true, AckKind::kAck, "12", true},
                      AckCase{"MixedCase", "AcK12", true, AckKind::kAck, "12", true},
                      AckCase{"Reject", "rej12", true, AckKind::kReject, "12", true},
                      AckCase{"RejectUpperCase", "REJ7", true, AckKind::kReject, "7", true},
                      AckCase{"OfAReplyAck", "ackAB}7", true, AckKind::kAck, "AB", true},
                      AckCase{"OfAReplyAckNothingYet", "ackAB}", true, AckKind::kAck, "AB", true},
                      AckCase{"Bare", "ack", true, AckKind::kAck, "", true},
                      // The old reading: the one character after "ack".
                      AckCase{"SixCharacters", "ack123456", true, AckKind::kAck, "1", false},
                      AckCase{"Punctuation", "ack1.", true, AckKind::kAck, "1", false},
                      AckCase{"MoreText", "ack5 thanks", true, AckKind::kAck, "5", false},
                      AckCase{"Message", "hello", false, AckKind::kAck, "", true},
                      AckCase{"Short", "ac", false, AckKind::kAck, "", true},
                      AckCase{"Empty", "", false, AckKind::kAck, "", true}),
    [](const ::testing::TestParamInfo<AckCase>& p) { return std::string(p.param.name); });

TEST(AcknowledgesOurs, MatchesOurIdentifierInEveryForm) {
  const AckText ack12{AckKind::kAck, "12", true};
  EXPECT_TRUE(AcknowledgesOurs("12", ack12));
  EXPECT_TRUE(AcknowledgesOurs("12}", ack12));      // we sent "{12}"
  EXPECT_TRUE(AcknowledgesOurs("12}AB", ack12));    // we sent "{12}AB"
  EXPECT_FALSE(AcknowledgesOurs("1", ack12));
  // The whole identifier must agree; a shared beginning is not enough in either direction.
  EXPECT_FALSE(AcknowledgesOurs("123", ack12));
  EXPECT_FALSE(AcknowledgesOurs("", ack12));
  EXPECT_TRUE(AcknowledgesOurs("AbC", AckText{AckKind::kAck, "AbC", true}));
  // Identifiers keep their case, although the word "ack" itself does not.
  EXPECT_FALSE(AcknowledgesOurs("ABC", AckText{AckKind::kAck, "AbC", true}));
  EXPECT_TRUE(AcknowledgesOurs("AB}", *ReadAckText("ackAB}7")));  // the ack of our "{AB}" reply
}

// The part after "}" is wrapped in an AckText as if a separate "ack7" had arrived, so one line can
// both carry a message and acknowledge ours.
TEST(AcknowledgesOurs, AReplyAckAcknowledgesTheLineItNames) {
  const MessageText reply = ReadMessageText("see you{AB}7");
  EXPECT_TRUE(AcknowledgesOurs("7", AckText{AckKind::kAck, reply.reply_ack, true}));
  EXPECT_FALSE(AcknowledgesOurs("8", AckText{AckKind::kAck, reply.reply_ack, true}));
}

// The old reading of "ack5 thanks" yields "5" with whole false. Our "56" must not be struck off
// because its first character agrees.
TEST(AcknowledgesOurs, AnOldReadingMatchesOnlyAOneCharacterIdentifier) {
  const AckText old = *ReadAckText("ack5 thanks");
  EXPECT_TRUE(AcknowledgesOurs("5", old));
  EXPECT_FALSE(AcknowledgesOurs("56", old));
  EXPECT_FALSE(AcknowledgesOurs("4", old));
}

// Comparing the two strings alone would let an empty identifier match a bare "ack", so that case
// must be refused.
TEST(AcknowledgesOurs, ABareAckMatchesNothing) {
  const AckText bare = *ReadAckText("ack");
  EXPECT_FALSE(AcknowledgesOurs("", bare));
  EXPECT_FALSE(AcknowledgesOurs("1", bare));
}

// Body and identifier decide; the reply acknowledgement is left out of the comparison because it
// can change between two sendings.
TEST(RepeatsMessage, TheSameIdentifierAndTextIsARepeat) {
  EXPECT_TRUE(RepeatsMessage("hello{12", "hello{12"));
  // A reply sent again acknowledging something newer is still the same message.
  EXPECT_TRUE(RepeatsMessage("see you{AB}7", "see you{AB}8"));
  EXPECT_TRUE(RepeatsMessage("see you{AB}", "see you{AB}7"));
  EXPECT_FALSE(RepeatsMessage("hello{12", "hello{13"));
  // A sender's numbering that came round again brings a new message.
  EXPECT_FALSE(RepeatsMessage("hello{1", "goodbye{1"));
}

// "hello{123456" has no valid identifier, so its whole text is compared and a differing last digit
// makes a new message. A text with an identifier does not repeat one without.
TEST(RepeatsMessage, WithoutIdentifiersOnlyTheSameTextIsARepeat) {
  EXPECT_TRUE(RepeatsMessage("hello", "hello"));
  EXPECT_FALSE(RepeatsMessage("hello", "hello{1"));
  EXPECT_TRUE(RepeatsMessage("hello{123456", "hello{123456"));
  EXPECT_FALSE(RepeatsMessage("hello{123456", "hello{123457"));
}

}  // namespace
}  // namespace kivu
