// AX.25 UI frames byte for byte: addresses shifted left one bit, the SSID
// byte with its C/H and extension bits, digipeater H bits in the monitor
// form, and the frames that must never become a monitor line.
#include "shared/platform/ax25.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform::ax25;

// Appending value by value keeps zero bytes, which would end a string built from a plain literal.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// KIVU (destination, C bit set), N0CALL-9 (source), RELAY (repeated), WIDE2-2 (last).
const std::string kKivu = Bytes({0x96, 0x92, 0xAC, 0xAA, 0x40, 0x40, 0xE0});
// Each character is doubled: 'N' is 0x4E and goes out as 0x9C. The last byte is 0x60 for the
// reserved bits plus 9 << 1, which gives 0x72. Its lowest bit stays clear because more addresses
// follow.
const std::string kN0call9 = Bytes({0x9C, 0x60, 0x86, 0x82, 0x98, 0x98, 0x72});
// A call shorter than six characters is filled with blanks, 0x20 shifted to 0x40. The top bit of
// 0xE0 is the H bit, set once the digipeater has repeated the frame.
const std::string kRelayRepeated = Bytes({0xA4, 0x8A, 0x98, 0x82, 0xB2, 0x40, 0xE0});
// 0x65 is 0x60, SSID 2 shifted to 0x04, and the extension bit 0x01 that ends the address field.
const std::string kWide22Last = Bytes({0xAE, 0x92, 0x88, 0x8A, 0x64, 0x40, 0x65});
// Control byte 0x03 marks a UI frame, and PID 0xF0 means that no layer 3 protocol is carried.
const std::string kUiText = Bytes({0x03, 0xF0});

// The same frame as the byte constants above, so encoding and decoding are checked against one
// value. The destination's flag is false although its C bit is set on the air: the flag stands for
// the H bit of a digipeater.
UiFrame Sample() {
  return {{"KIVU", 0, false}, {"N0CALL", 9, false}, {{"RELAY", 0, true}, {"WIDE2", 2, false}}, ">hi"};
}

TEST(Ax25FrameTest, EncodesAddressesControlPidAndTextByteForByte) {
  EXPECT_EQ(Encode(Sample()), kKivu + kN0call9 + kRelayRepeated + kWide22Last + kUiText + ">hi");
}

TEST(Ax25FrameTest, WithoutDigipeatersTheSourceEndsTheAddresses) {
  UiFrame frame = Sample();
  frame.digipeaters.clear();
  std::string source = kN0call9;
  // With no digipeaters the source is the last address, so its extension bit is set and 0x72
  // becomes 0x73.
  source.back() = static_cast<char>(0x73);
  EXPECT_EQ(Encode(frame), kKivu + source + kUiText + ">hi");
}

TEST(Ax25FrameTest, DecodesWhatItEncodesAndShowsTheMonitorForm) {
  UiFrame frame;
  ASSERT_EQ(Decode(kKivu + kN0call9 + kRelayRepeated + kWide22Last + kUiText + ">hi", &frame), Fault::kNone);
  EXPECT_EQ(frame, Sample());
  EXPECT_EQ(MonitorLine(frame), "N0CALL-9>KIVU,RELAY*,WIDE2-2:>hi");
}

class SsidTest : public ::testing::TestWithParam<int> {};

TEST_P(SsidTest, EverySsidHasItsBitsAndItsMonitorText) {
  const int ssid = GetParam();
  const UiFrame frame{{"BEACON", 0, false}, {"KB1ABC", ssid, false}, {}, "x"};
  const std::string bytes = Encode(frame);
  // Byte 13 is the source's SSID byte, after seven bytes of destination and six of call. The
  // source is also the last address, hence 0x61 and not 0x60; SSID 15 gives 0x7F.
  EXPECT_EQ(static_cast<unsigned char>(bytes[13]), 0x61 | (ssid << 1));
  UiFrame back;
  ASSERT_EQ(Decode(bytes, &back), Fault::kNone);
  EXPECT_EQ(back.source.ssid, ssid);
  // SSID 0 is written without a suffix, never as "-0".
  EXPECT_EQ(MonitorLine(back), (ssid == 0 ? "KB1ABC" : "KB1ABC-" + std::to_string(ssid)) + ">BEACON:x");
}
// Range leaves out its end, so this runs SSIDs 0 to 15, all that four bits can hold.
INSTANTIATE_TEST_SUITE_P(ZeroToFifteen, SsidTest, ::testing::Range(0, 16));

// The monitor form's "*" goes after the last digipeater whose H bit is set.
struct StarCase {
  std::vector<bool> repeated;
  const char* line;
};
class RepeatedStarTest : public ::testing::TestWithParam<StarCase> {};

// The frame goes through bytes and back before it is printed, so the star depends on the H bits
// surviving both ways. With only B's bit set the star still goes after B, whatever A's bit says.
TEST_P(RepeatedStarTest, StarsTheLastRepeatedDigipeater) {
  UiFrame frame{{"KIVU", 0, false}, {"N0CALL", 0, false}, {}, "t"};
  const char* calls[] = {"A", "B", "C"};
  for (std::size_t i = 0; i < GetParam().repeated.size(); ++i)
    frame.digipeaters.push_back({calls[i], 0, GetParam().repeated[i]});
  UiFrame back;
  ASSERT_EQ(Decode(Encode(frame), &back), Fault::kNone);
  EXPECT_EQ(MonitorLine(back), GetParam().line);
}
INSTANTIATE_TEST_SUITE_P(HBits, RepeatedStarTest,
                         ::testing::Values(StarCase{{false, false, false}, "N0CALL>KIVU,A,B,C:t"},
                                           StarCase{{true, false, false}, "N0CALL>KIVU,A*,B,C:t"},
                                           StarCase{{true, true, false}, "N0CALL>KIVU,A,B*,C:t"},
                                           StarCase{{true, true, true}, "N0CALL>KIVU,A,B,C*:t"},
                                           StarCase{{false, true, false}, "N0CALL>KIVU,A,B*,C:t"}));

TEST(Ax25FrameTest, EightDigipeatersAreTheMostAFrameCarries) {
  UiFrame frame{{"KIVU", 0, false}, {"N0CALL", 0, false}, {}, "t"};
  for (int i = 1; i <= 8; ++i) frame.digipeaters.push_back({"D" + std::to_string(i), i, i <= 3});
  UiFrame back;
  ASSERT_EQ(Decode(Encode(frame), &back), Fault::kNone);
  EXPECT_EQ(MonitorLine(back), "N0CALL>KIVU,D1-1,D2-2,D3-3*,D4-4,D5-5,D6-6,D7-7,D8-8:t");
  // One star after D3 has to restore the flags of D1 and D2 as well, or the parsed frame would
  // differ from the decoded one.
  ASSERT_TRUE(ParseMonitorLine(MonitorLine(back), &frame));
  EXPECT_EQ(frame, back);

  // A ninth after the eighth, whose extension bit is cleared: the decoder
  // refuses the address field, and the monitor form makes no frame of it.
  std::string nine = Encode(frame).substr(0, 14 + 7 * 8);
  // Two addresses of 7 bytes and eight digipeaters make 70 bytes. Clearing the lowest bit of the
  // last one tells the decoder that another address follows.
  nine.back() = static_cast<char>(nine.back() & ~1);
  nine += Bytes({0x92, 0x40, 0x40, 0x40, 0x40, 0x40, 0x61}) + kUiText + "t";
  EXPECT_EQ(Decode(nine, &back), Fault::kTooManyDigipeaters);
  EXPECT_FALSE(ParseMonitorLine("N0CALL>KIVU,A,B,C,D,E,F,G,H,I:t", &frame));
}

// The name becomes the test's suffix through the lambda at the end of the list, so it must be
// unique and hold only letters, digits and underscores.
struct BadFrame {
  const char* name;
  std::string bytes;
  Fault fault;
};
class BadFrameTest : public ::testing::TestWithParam<BadFrame> {};

TEST_P(BadFrameTest, IsRefusedWithItsFault) {
  // Starting from a filled frame shows whether a refused decode wrote anything into it.
  UiFrame frame = Sample();
  EXPECT_EQ(Decode(GetParam().bytes, &frame), GetParam().fault);
  EXPECT_EQ(frame, Sample()) << "a refused frame leaves the result alone";
}

// Gives N0CALL-9 with another SSID byte, so a case can choose whether the address field ends
// there.
std::string Source(int last_byte) {
  std::string s = kN0call9;
  s.back() = static_cast<char>(last_byte);
  return s;
}
// Built from kN0call9, so it must stay below it: objects in one file are initialized in the order
// of their definitions.
const std::string kLastSource = Source(0x73);

// The order of the checks matters here. The connect request stops after its control byte and is
// still kNotUi, so the control byte is judged before a missing PID is; with 0x03 the same length
// is kTruncated. An address field that ends at the destination also counts as truncated, since a
// source is required. In the bad calls the first byte shifts down to a character no call may hold:
// 0xD6 is 'k' and 0xFE is 0x7F. A line break inside the text is refused because the rest would
// read as a second monitor line.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadFrameTest,
    ::testing::Values(
        BadFrame{"one_byte", Bytes({0x03}), Fault::kTruncated},
        BadFrame{"empty", "", Fault::kTruncated},
        BadFrame{"cut_in_the_source", kKivu + kN0call9.substr(0, 4), Fault::kTruncated},
        BadFrame{"no_end_of_addresses", kKivu + kN0call9, Fault::kTruncated},
        BadFrame{"only_a_destination", kKivu.substr(0, 6) + Bytes({0xE1}) + kUiText, Fault::kTruncated},
        BadFrame{"no_control", kKivu + kLastSource, Fault::kTruncated},
        BadFrame{"no_pid", kKivu + kLastSource + Bytes({0x03}), Fault::kTruncated},
        BadFrame{"connect_request", kKivu + kLastSource + Bytes({0x3F}), Fault::kNotUi},
        BadFrame{"information_frame", kKivu + kLastSource + Bytes({0x00, 0xF0}) + "x", Fault::kNotUi},
        BadFrame{"netrom_ui", kKivu + kLastSource + Bytes({0x03, 0xCF}) + "x", Fault::kNotText},
        BadFrame{"control_character_call", Bytes({0x02, 0x92, 0xAC, 0xAA, 0x40, 0x40, 0xE0}) + kLastSource + kUiText,
                 Fault::kBadAddress},
        BadFrame{"lower_case_call", Bytes({0xD6, 0x92, 0xAC, 0xAA, 0x40, 0x40, 0xE0}) + kLastSource + kUiText,
                 Fault::kBadAddress},
        BadFrame{"blank_inside_call", Bytes({0x96, 0x40, 0xAC, 0xAA, 0x40, 0x40, 0xE0}) + kLastSource + kUiText,
                 Fault::kBadAddress},
        BadFrame{"blank_call", Bytes({0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0xE0}) + kLastSource + kUiText,
                 Fault::kBadAddress},
        BadFrame{"eight_bit_call", Bytes({0xFE, 0x92, 0xAC, 0xAA, 0x40, 0x40, 0xE0}) + kLastSource + kUiText,
                 Fault::kBadAddress},
        BadFrame{"line_break_in_text", kKivu + kLastSource + kUiText + ">a\rN0EVIL>KIVU:>b", Fault::kLineBreak}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ax25FrameTest, TrailingLineEndsOfTheTextAreDropped) {
  UiFrame frame;
  ASSERT_EQ(Decode(kKivu + kLastSource + kUiText + ">hi\r\n", &frame), Fault::kNone);
  EXPECT_EQ(frame.information, ">hi");
  // 0x13 is 0x03 with the poll bit 0x10, which must be masked out before the comparison with UI.
  // The frame has no text, which is allowed.
  ASSERT_EQ(Decode(kKivu + kLastSource + Bytes({0x13, 0xF0}), &frame), Fault::kNone) << "UI with the poll bit";
  EXPECT_EQ(MonitorLine(frame), "N0CALL-9>KIVU:");
}

struct LineCase {
  const char* line;
  bool framed;
};
class MonitorLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(MonitorLineTest, OnlyAx25CallsMakeAFrame) {
  UiFrame frame;
  EXPECT_EQ(ParseMonitorLine(GetParam().line, &frame), GetParam().framed);
  // A line that makes a frame must print back unchanged, stars and SSIDs included.
  if (GetParam().framed) EXPECT_EQ(MonitorLine(frame), GetParam().line);
}
// The first colon ends the header, so later ":" and ">" belong to the text, as in ">a:b>c". The
// refused lines break one rule each, such as a call of more than six characters or an SSID above
// 15.
INSTANTIATE_TEST_SUITE_P(Lines, MonitorLineTest,
                         ::testing::Values(LineCase{"KB0AAA>KIVU,WIDE*:>Monitoring", true},
                                           LineCase{"W0BBB-9>KIVU,RELAY*,WIDE:!3938.40N/10457.80W>", true},
                                           LineCase{"KC0GGG>KIVU:>a:b>c", true},
                                           LineCase{"KB1ABC>KIVU:", true},
                                           LineCase{"p1 KB1ABC>KIVU:>port prefix", false},
                                           LineCase{"KB1ABCDEFG>KIVU:>long", false},
                                           LineCase{"kb1abc>KIVU:>lower", false},
                                           LineCase{"KB1ABC-16>KIVU:>ssid", false},
                                           LineCase{"KB1ABC>KIVU no colon", false},
                                           LineCase{"KB1ABC:KIVU>x", false},
                                           LineCase{"KB1ABC>,,:x", false}));

}  // namespace
