// Today's packet forms fed with what another station may send: random texts
// made mostly of the characters these forms are built from.  Whatever comes,
// nothing breaks, and what is read keeps to its shape: no line end or control
// character reaches a rebuilt monitor line or a record column.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "kivu/decode/compressed_position.h"
#include "kivu/decode/message_id.h"
#include "kivu/decode/object_kill.h"
#include "kivu/decode/relayed_packet.h"
#include "kivu/decode/telemetry_values.h"
#include "shared/text/safe_text.h"

namespace kivu {
namespace {

class HostileText {
 public:
  explicit HostileText(unsigned seed) : random_(seed) {}

  // A text that often starts like one of the forms.
  std::string Next() {
    static const char* kStarts[] = {"!", "=", "@221200z", "/221200h", ";LEADER   *221200z", ";LEADER   _221200z",
                                    ")AID#2!", ")AID#2_", "}", "}KB2FAR>KIVU:", "}KB3MID>KIVU:}", "T#005,", "ack",
                                    "rej", "hello{", "x{AB}"};
    std::string text = kStarts[Pick(std::size(kStarts))];
    const std::size_t length = Pick(40);
    for (std::size_t i = 0; i < length; ++i) text += Character();
    return text;
  }

 private:
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
  char Character() {
    static const std::string kUsual = "!{}|/\\_:>,*-.0123456789AZaj ";
    switch (Pick(4)) {
      case 0: return static_cast<char>(Pick(256));
      case 1: return kUsual[Pick(kUsual.size())];
      default: return static_cast<char>('!' + Pick(91));
    }
  }
  std::mt19937 random_;
};

TEST(TodaysFormsHostile, WhatIsReadKeepsToItsShape) {
  HostileText texts(25);
  // How often each form was read: the texts reach every reader's inside.
  int expanded = 0, relayed = 0, identified = 0, acks = 0, kills = 0, telemetry = 0;
  for (int n = 0; n < 30000; ++n) {
    const std::string text = texts.Next();
    if (const std::optional<std::string> report = ExpandCompressedReport(text)) {
      ++expanded;
      ASSERT_GE(report->size(), text.size() - kCompressedBlockLength + 19) << text;
    }
    if (const std::optional<RelayedPacket> inner = UnwrapRelayed(text, "KB1GAT")) {
      ++relayed;
      const std::string line = inner->MonitorLine();
      ASSERT_EQ(line.find_first_of(std::string("\r\n\0", 3)), std::string::npos) << text;
      const std::string header = line.substr(0, line.find(':'));
      ASSERT_FALSE(textutil::HasControl(header)) << text;
      ASSERT_EQ(header.find(' '), std::string::npos) << text;
    }
    const MessageText message = ReadMessageText(text);
    identified += message.id.empty() ? 0 : 1;
    ASSERT_TRUE(message.id.empty() || IsMessageId(message.id)) << text;
    ASSERT_TRUE(message.reply_ack.empty() || IsMessageId(message.reply_ack)) << text;
    if (const std::optional<AckText> ack = ReadAckText(text)) {
      ++acks;
      ASSERT_LE(ack->id.size(), kLongestMessageId) << text;
    }
    if (const std::optional<HeardKill> kill = ReadKill(text)) {
      ++kills;
      ASSERT_EQ(kill->name.size(), 9u) << text;
      ASSERT_FALSE(textutil::HasControl(kill->name)) << text;
    }
    if (const std::optional<TelemetryReport> report = ReadTelemetry(text)) {
      ++telemetry;
      ASSERT_EQ(report->serial.size(), 3u) << text;
      ASSERT_LE(report->bits.size(), kTelemetryBitCount) << text;
    }
  }
  for (const int read : {expanded, relayed, identified, acks, kills, telemetry}) EXPECT_GT(read, 50);
}

}  // namespace
}  // namespace kivu
