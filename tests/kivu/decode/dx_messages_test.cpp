// The node's message list in DigiList: which lines it is, each kept once,
// the 95th pushing out the oldest, and the order after a quiet spell.
#include "kivu/decode/dx_messages.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace kivu::dx {
namespace {

// "  " at 23-24, "-" at 37, "Z " at 46-47.
std::string MsgLine(int number, const char* subject) {
  char text[96];
  std::snprintf(text, sizeof text, "%-5d %5d %-9s   %-9s %-6s %5s %s", number, 120, "ALL", "K1ABC", "22-Dec", "1530Z", subject);
  return text;
}

using List = std::array<textutil::Record<80>, 96>;

TEST(DxMsgLines, TheColumnsThatMakeAMessageListLine) {
  const std::string line = MsgLine(1234, "Contest rules");
  ASSERT_EQ(line.substr(22, 2), "  ");
  ASSERT_EQ(line[36], '-');
  ASSERT_EQ(line.substr(45, 2), "Z ");
  EXPECT_TRUE(IsDxMsgLine(line, 0));
  EXPECT_TRUE(IsDxMsgLine("GB7DXC>K1ABC:" + line, 13));  // the information field
  EXPECT_FALSE(IsDxMsgLine("GB7DXC>K1ABC:" + line, 0));
  EXPECT_FALSE(IsDxMsgLine(line.substr(0, 40), 0));          // cut before "Z "
  EXPECT_FALSE(IsDxMsgLine("", 0));
}

TEST(DxMsgLines, AHeardTwiceLineIsStoredOnce) {
  List list{};
  int count = 0;
  EXPECT_EQ(AddDxMsgLine(list, count, MsgLine(1, "a"), 0), DxMsgStored::kAdded);
  EXPECT_EQ(AddDxMsgLine(list, count, "GB7DXC>K1ABC:" + MsgLine(1, "a"), 13), DxMsgStored::kAlreadyThere);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(list[1].trimmed(), MsgLine(1, "a"));
}

TEST(DxMsgLines, The95thLinePushesOutTheOldest) {
  List list{};
  int count = 0;
  for (int n = 1; n <= 94; ++n) ASSERT_EQ(AddDxMsgLine(list, count, MsgLine(n, "x"), 0), DxMsgStored::kAdded);
  EXPECT_EQ(AddDxMsgLine(list, count, MsgLine(95, "x"), 0), DxMsgStored::kAddedOldestDropped);
  EXPECT_EQ(count, 94);
  EXPECT_EQ(list[1].trimmed(), MsgLine(2, "x"));
  EXPECT_EQ(list[94].trimmed(), MsgLine(95, "x"));
  EXPECT_EQ(list[95].trimmed(), "");  // never written past slot 94
}

TEST(DxMsgLines, ACountBeyondTheListIsHeldToIt) {
  List list{};
  int count = 500;
  AddDxMsgLine(list, count, MsgLine(1, "x"), 0);
  EXPECT_EQ(count, 94);
  EXPECT_EQ(list[95].trimmed(), "");
}

TEST(DxMsgLines, OrderedNewestFirst) {
  List list{};
  int count = 0;
  for (int n : {1203, 1250, 1199, 1240}) AddDxMsgLine(list, count, MsgLine(n, "x"), 0);
  OrderDxMsgs(list, count);
  EXPECT_EQ(list[1].trimmed(), MsgLine(1250, "x"));
  EXPECT_EQ(list[2].trimmed(), MsgLine(1240, "x"));
  EXPECT_EQ(list[3].trimmed(), MsgLine(1203, "x"));
  EXPECT_EQ(list[4].trimmed(), MsgLine(1199, "x"));
  EXPECT_EQ(list[0].trimmed(), "");  // slot 0 is not the list's
}

}  // namespace
}  // namespace kivu::dx
