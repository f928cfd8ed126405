// The compressed mobile format decoded with no station: the report that
// replaces the information field, its telemetry, and the alarm of the
// priority and emergency codes.
#include "kivu/decode/tok_e.h"

#include <gtest/gtest.h>

#include <string>

namespace kivu {
namespace {

constexpr const char* kHeader = "KB1TOK>S32U6T,WIDE:";
constexpr int kInfoPos = 19;

TEST(TokReport, RewritesThePacketAsAStampedFixedColumnReport) {
  const TokReport tok = DecodeTokReport("S32U6T", std::string(kHeader) + "`c+5 Nv>on my way", kInfoPos, "221200z");
  EXPECT_EQ(tok.line, std::string(kHeader) + "/221200z3325.64N/07115.25W>090/045 on my way/Tok-E/M3/Returning." +
                          std::string(24, ' '));
  EXPECT_EQ(tok.telemetry, "");
  EXPECT_FALSE(tok.alarm) << "M3 is no alarm";
}

TEST(TokReport, PriorityAndEmergencyCodesRaiseTheAlarm) {
  // "123456": no character shifted, message bits 4 + 2 + 1: EMERGENCY!
  const TokReport tok = DecodeTokReport("123456", "KB1TOK>123456,WIDE:`c+5 Nv>help", kInfoPos, "221200z");
  EXPECT_TRUE(tok.alarm);
  EXPECT_NE(tok.line.find("/M7/EMERGENCY!"), std::string::npos) << tok.line;
}

TEST(TokReport, ALineWithoutItsHeaderColonComesBackUnchanged) {
  const TokReport tok = DecodeTokReport("S32U6T", "KB1TOK>S32U6T", 40, "221200z");
  EXPECT_EQ(tok.line, "KB1TOK>S32U6T");
  EXPECT_FALSE(tok.alarm);
}

}  // namespace
}  // namespace kivu
