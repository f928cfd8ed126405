// KISS framing byte for byte: FEND and FESC escaped inside a frame (the type
// byte too), the port and command nibbles, and a decoder that survives
// garbage, broken escapes and frames of any length without a false frame.
#include "shared/platform/kiss.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform::kiss;

// Takes numbers instead of a literal, so that zeros and values above 127 go in without ending the
// string or needing a length.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// The decoder belongs to the caller, so a frame left unfinished and the drop counts carry over to
// the next call.
std::vector<Frame> Feed(Decoder& decoder, const std::string& bytes) {
  std::vector<Frame> frames;
  decoder.feed(bytes, &frames);
  return frames;
}

TEST(KissEncodeTest, EscapesFendAndFescInsideTheFrame) {
  // 0xC0 becomes DB DC and 0xDB becomes DB DD, so a bare 0xC0 on the wire can only be a frame
  // boundary.
  EXPECT_EQ(Encode({0, Command::kData, Bytes({0x41, 0xC0, 0x42, 0xDB, 0x43})}),
            Bytes({0xC0, 0x00, 0x41, 0xDB, 0xDC, 0x42, 0xDB, 0xDD, 0x43, 0xC0}));
  EXPECT_EQ(Encode({0, Command::kData, Bytes({0xDC, 0xDD})}), Bytes({0xC0, 0x00, 0xDC, 0xDD, 0xC0}))
      << "TFEND and TFESC alone are plain data";
}

TEST(KissEncodeTest, PortAndCommandShareTheTypeByteWhichIsEscapedToo) {
  // The port is the high nibble and the command the low one: port 3 with command 1 gives 0x31.
  // Port 12 with command 0 gives 0xC0, the boundary byte itself, hence the escape.
  EXPECT_EQ(Encode({3, Command::kTxDelay, Bytes({30})}), Bytes({0xC0, 0x31, 30, 0xC0}));
  EXPECT_EQ(Encode({12, Command::kData, "x"}), Bytes({0xC0, 0xDB, 0xDC, 'x', 0xC0})) << "port 12 data is 0xC0";
  EXPECT_EQ(Encode({13, Command::kSetHardware, ""}), Bytes({0xC0, 0xD6, 0xC0}));
  EXPECT_EQ(Encode({13, Command::kData, ""}), Bytes({0xC0, 0xD0, 0xC0}));
}

TEST(KissDecodeTest, ReadsBackEveryByteValueAcrossSplitWrites) {
  std::string data;
  for (int v = 0; v < 256; ++v) data.push_back(static_cast<char>(v));
  const std::string wire = Encode({5, Command::kData, data}) + Encode({0, Command::kData, "second"});
  Decoder decoder;
  std::vector<Frame> frames;
  // Feeding single bytes also splits each escape pair between two calls, so the decoder must
  // remember that it has seen the first half.
  for (const char c : wire) decoder.feed(std::string(1, c), &frames);  // one byte at a time
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].port, 5);
  EXPECT_EQ(frames[0].command, Command::kData);
  EXPECT_EQ(frames[0].data, data);
  EXPECT_EQ(frames[1].data, "second");
  EXPECT_EQ(decoder.dropped(), Dropped{});
}

TEST(KissDecodeTest, BytesBeforeTheFirstFendAndRunsOfFendsAreNoFrames) {
  Decoder decoder;
  const auto frames = Feed(decoder, "noise" + Bytes({0xC0, 0xC0, 0xC0, 0x00}) + "ok" + Bytes({0xC0, 0xC0}));
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].data, "ok");
  // The five letters of "noise" count as stray, but the empty gaps between boundary bytes are
  // neither frames nor losses.
  EXPECT_EQ(decoder.dropped().stray_bytes, 5u);
}

// The name becomes part of the test's name, where googletest wants only letters, digits and
// underscores.
struct Damaged {
  const char* name;
  std::string wire;
  Dropped dropped;
};
class DamagedFrameTest : public ::testing::TestWithParam<Damaged> {};

// The sound frame that follows opens with a boundary byte of its own, which lets the decoder find
// its place again even after input that had none.
TEST_P(DamagedFrameTest, IsCountedAndDroppedAndTheNextFrameStillComes) {
  Decoder decoder;
  const auto frames = Feed(decoder, GetParam().wire + Encode({0, Command::kData, "next"}));
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].data, "next");
  EXPECT_EQ(decoder.dropped(), GetParam().dropped);
}

// The counters not named here are zero, so comparing the whole struct also proves that a fault is
// counted under one heading only.
Dropped Escapes(std::size_t n) { return {.bad_escapes = n}; }

// A broken escape costs its whole frame but counts once, whatever follows it. In "garbage" the
// pair DB DC lies outside a frame, so its bytes are stray and not a bad escape.
INSTANTIATE_TEST_SUITE_P(
    Streams, DamagedFrameTest,
    ::testing::Values(
        Damaged{"fesc_at_frame_end", Bytes({0xC0, 0x00, 'a', 0xDB, 0xC0}), Escapes(1)},
        Damaged{"fesc_then_plain_byte", Bytes({0xC0, 0x00, 'a', 0xDB, 'b', 'c', 0xC0}), Escapes(1)},
        Damaged{"lone_fesc", Bytes({0xC0, 0xDB, 0xC0}), Escapes(1)},
        Damaged{"oversized", Bytes({0xC0, 0x00}) + std::string(100 * 1024, 'x') + Bytes({0xC0}),
                {.oversized = 1}},
        Damaged{"leave_kiss", Bytes({0xC0, 0xFF, 0xC0}), {.unknown = 1}},
        Damaged{"no_such_command", Bytes({0xC0, 0x07, 'x', 0xC0}), {.unknown = 1}},
        Damaged{"garbage", std::string("\x01\x02\xDB\xDC\xFF", 5), {.stray_bytes = 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KissDecodeTest, TheLongestFrameTakenIsKept) {
  Decoder decoder;
  // The limit includes the type byte, which leaves one byte less for the data; a single "y" more
  // drops the frame.
  const std::string data(kMaxFrameBytes - 1, 'y');
  const auto frames = Feed(decoder, Encode({0, Command::kData, data}));
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].data, data);
  EXPECT_EQ(Feed(decoder, Encode({0, Command::kData, data + "y"})).size(), 0u);
  EXPECT_EQ(decoder.dropped().oversized, 1u);
}

TEST(KissDecodeTest, ParameterCommandsComeWithTheirCommand) {
  Decoder decoder;
  const auto frames = Feed(decoder, Encode({1, Command::kTxDelay, Bytes({50})}) + Encode({0, Command::kFullDuplex, ""}));
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].port, 1);
  EXPECT_EQ(frames[0].command, Command::kTxDelay);
  // A command without data is still a frame, since its type byte alone tells what it is.
  EXPECT_EQ(frames[1].command, Command::kFullDuplex);
}

TEST(KissStepTest, TimesGoAndComeBackExactly) {
  // The comparison is exact on purpose: 1.0 / 18.2 has no short decimal form, so the text must
  // carry enough digits to restore the very same double.
  for (const double t : {0.0, 1.0 / 18.2, 3599.9999999, 12.5}) {
    const Frame frame = step::Message(std::string(step::kStepPrefix) + step::TimeText(t));
    double back = -1;
    ASSERT_TRUE(step::TimeOf(frame, step::kStepPrefix, &back));
    EXPECT_EQ(back, t);
    EXPECT_FALSE(step::TimeOf(frame, step::kSteppedPrefix, &back));
  }
  double ignored = 0;
  EXPECT_FALSE(step::TimeOf({0, Command::kData, "TNCSIM STEP 1"}, step::kStepPrefix, &ignored))
      << "only a set-hardware frame steps: a heard packet never does";
  // Text left over after the number makes the whole message invalid instead of being read as 1.
  EXPECT_FALSE(step::TimeOf(step::Message("TNCSIM STEP 1x"), step::kStepPrefix, &ignored));
}

}  // namespace
