#include "shared/text/safe_text.h"

#include <gtest/gtest.h>

#include <string>

namespace textutil {
namespace {

using namespace std::string_literals;

TEST(SafeTextTest, ControlsBecomeBlanksInPlace) {
  EXPECT_EQ(BlankControls("a\x03" "b\nc\rd\x7f" "e\x00"s), "a b c d e ");
  EXPECT_EQ(BlankControls("\xe9\x83 kept"), "\xe9\x83 kept");  // 8-bit text stays in the tables
  EXPECT_EQ(BlankBelowBlank("l,a\rb\nc\x1a\x7f\xe9"), "l,a b c \x7f\xe9");
  EXPECT_EQ(ConverseSafe("\xe9\x83\x9f\xa0\xff!"), "\xe9  \xa0 !");
  EXPECT_TRUE(HasControl("a\tb"));
  EXPECT_FALSE(HasControl("plain \xe9"));
}

// Every byte value in every place of lines of up to 40 characters (the
// sixteen- and eight-character steps and the tail), against the test of one
// character at a time.
TEST(SafeTextTest, HasControlAndHasBelowBlankFindEveryOneAnywhereInTheLine) {
  for (std::size_t length = 1; length <= 40; ++length) {
    for (std::size_t place = 0; place < length; ++place) {
      for (int code = 0; code < 256; ++code) {
        for (const char fill : {'a', '\xff', '\x80', ' '}) {
          std::string line(length, fill);
          line[place] = static_cast<char>(code);
          ASSERT_EQ(HasControl(line), code < 32 || code == 127)
              << "length " << length << " place " << place << " code " << code << " fill " << int(fill);
          ASSERT_EQ(HasBelowBlank(line), code < 32)
              << "length " << length << " place " << place << " code " << code << " fill " << int(fill);
        }
      }
    }
  }
  EXPECT_FALSE(HasControl(""));
  EXPECT_FALSE(HasBelowBlank(""));
}

struct CallCase {
  std::string call;
  bool call_sign;  // may be addressed
  bool station;    // may be kept as a station
};

class CallTest : public ::testing::TestWithParam<CallCase> {};

TEST_P(CallTest, ChecksWhatACallMayHold) {
  EXPECT_EQ(IsCallSign(GetParam().call), GetParam().call_sign) << GetParam().call;
  EXPECT_EQ(IsStationCall(GetParam().call), GetParam().station) << GetParam().call;
}

INSTANTIATE_TEST_SUITE_P(
    Calls, CallTest,
    ::testing::Values(CallCase{"KB0AAA", true, true}, CallCase{"W0BBB-9", true, true}, CallCase{"n0call", true, true},
                      CallCase{"", false, false}, CallCase{"EVIL\x03", false, false}, CallCase{"EV IL", false, false},
                      CallCase{"K\xe9", false, false}, CallCase{"K1:X", false, true}, CallCase{"ABCDEFGHIJ", false, true},
                      CallCase{"ABCDEFGHIJK", false, false}, CallCase{"K1\x7f", false, false}));

}  // namespace
}  // namespace textutil
