/*
 * Exercises how the TNC's byte stream becomes lines: stripping control characters, reading one
 * line with a time-out, flushing, and the pass that counts and stores what was heard. ReadTncLine
 * puts its result in RxLine and leaves unread text in RxPending, which the next read takes up
 * first, so the order of reads within a test matters. A ScriptedPort releases its chunks at set
 * times on a simulated clock, which makes the time-outs measurable.
 */
#include "kivu/station/tnc_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "tests/kivu/link/scripted_port.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::ScriptedPort;
using Script = std::vector<ScriptedPort::Chunk>;
using namespace std::string_literals;

struct StripCase {
  std::string line;
  std::string stripped;
};

class TncLinesStripTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(TncLinesStripTest, RemovesControlsFromTheFrontUpToAnStx) {
  EXPECT_EQ(StripLeadingControls(GetParam().line), GetParam().stripped);
}

// Stripping stops at the STX, which is kept. Byte 0xe9 must not pass for a control character even
// where char is signed and its value is negative. The s suffix is needed where a NUL occurs, since
// a plain literal would end there.
INSTANTIATE_TEST_SUITE_P(
    TncLines, TncLinesStripTest,
    ::testing::Values(StripCase{"\nA>B:x", "A>B:x"}, StripCase{"\r\n\x01\x1f" "A>B", "A>B"},
                      StripCase{"\x02$GPRMC", "\x02$GPRMC"}, StripCase{"\n\x02X", "\x02X"},
                      StripCase{"\0\0A"s, "A"}, StripCase{" A", " A"}, StripCase{"\xe9\n", "\xe9\n"},
                      StripCase{"A\nB", "A\nB"}, StripCase{"\n\r\n", ""}, StripCase{"", ""}));

class TncLinesTest : public testing::StationTest {
 protected:
  ScriptedPort& Attach(Script script) {
    auto port = std::make_unique<ScriptedPort>(devices().clock, std::move(script));
    ScriptedPort& ref = *port;
    devices().ports[0] = std::move(port);
    return ref;
  }
  // RxLine after one read, with the seconds it took.
  std::string Read(float timeout_s, double* took_s = nullptr) {
    const double before = devices().clock.elapsed();
    ReadTncLine(st(), timeout_s);
    if (took_s) *took_s = devices().clock.elapsed() - before;
    return st().link.RxLine;
  }
};

struct ReadCase {
  std::string name;
  Script script;
  float timeout_s;
  std::vector<std::string> lines;  // RxLine of successive reads
  // What the last read leaves; the line feed of a closing CR LF stays here until a later read
  // drops it.
  std::string pending_after;
};

std::string CaseName(const ::testing::TestParamInfo<ReadCase>& case_info) {
  std::string name;
  // gtest accepts letters, digits and underscores in these names and needs them to be unique, so
  // two cases must differ in more than punctuation.
  for (char c : case_info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

class TncLinesReadTest : public TncLinesTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(TncLinesReadTest, BuildsLinesFromTheByteStream) {
  const ReadCase& c = GetParam();
  Attach(c.script);
  for (const std::string& line : c.lines) EXPECT_EQ(Read(c.timeout_s), line) << c.name;
  EXPECT_EQ(st().link.RxPending, c.pending_after) << c.name;
}

// A carriage return or a line feed ends a line, but a line feed at the front of a line is dropped.
// So \r\n\r\nA>B:x\r gives an empty line and leaves \n\r\nA>B:x\r, then gives another empty line,
// then A>B:x. The same rule keeps a CR LF split between two chunks from adding an empty line. Text
// still without an end at the time-out is handed out as it is, and what comes later forms a new
// line, as yz does.
INSTANTIATE_TEST_SUITE_P(
    TncLines, TncLinesReadTest,
    ::testing::Values(
        ReadCase{"two packets in one read", {{0, "A>B:x\r\nC>D:y\r\n"}}, 1, {"A>B:x", "C>D:y"}, "\n"},
        ReadCase{"a line split across reads", {{0, "A>B:x"}, {0.5, "yz\r\n"}}, 1, {"A>B:xyz"}, "\n"},
        ReadCase{"a line that never ends", {{0, "A>B:x"}}, 1, {"A>B:x", ""}, ""},
        ReadCase{"the end after the 1 s time-out", {{0, "A>B:x"}, {1.5, "yz\r"}}, 1, {"A>B:x", "yz"}, ""},
        ReadCase{"the end within the 4 s time-out", {{0, "A>B:x"}, {3.5, "yz\r"}}, 4, {"A>B:xyz"}, ""},
        ReadCase{"NUL and 8-bit bytes kept", {{0, "A>B:\0\xff\xe9z\r"s}}, 1, {"A>B:\0\xff\xe9z"s}, ""},
        ReadCase{"bare line ends", {{0, "\r\n\r\nA>B:x\r"}}, 1, {"", "", "A>B:x"}, ""},
        ReadCase{"ARNAV data after a line feed", {{0, "\n\x02" "ABC\r"}}, 1, {"\x02" "ABC"}, ""},
        ReadCase{"a line feed inside a packet ends it", {{0, "A>B:x\ns,EVIL:forged\r\n"}}, 1,
                 {"A>B:x", "s,EVIL:forged"}, "\n"},
        ReadCase{"line feeds alone end lines", {{0, "A>B:x\nC>D:y\n"}}, 1, {"A>B:x", "C>D:y"}, ""},
        ReadCase{"CR LF split across reads is one line end", {{0, "A>B:x\r"}, {0.5, "\nC>D:y\r\n"}}, 1,
                 {"A>B:x", "C>D:y"}, "\n"}),
    CaseName);

TEST_F(TncLinesTest, APartialLineWaitsForTheTimeOutAndNoLonger) {
  Attach({{0, "A>B:x"}});
  double took_s = 0;
  EXPECT_EQ(Read(kTncLineWaitSeconds, &took_s), "A>B:x");
  EXPECT_GE(took_s, 1.0);
  EXPECT_LT(took_s, 1.1);
  // Nothing is pending now, yet the read still waits its full time before giving an empty line.
  EXPECT_EQ(Read(kTncLongLineWaitSeconds, &took_s), "");
  EXPECT_GE(took_s, 4.0);
  EXPECT_LT(took_s, 4.1);
}

TEST_F(TncLinesTest, AWholeLineIsTakenWithoutWaiting) {
  Attach({{0, "A>B:x\r"}});
  double took_s = 1;
  EXPECT_EQ(Read(kTncLineWaitSeconds, &took_s), "A>B:x");
  EXPECT_LT(took_s, 0.05);
}

// Thousands of characters without a line end, faster than the time-out: the
// first longest line comes out at once, the rest of that line is dropped up
// to its end, RxPending stays bounded, and the line after it starts clean.
TEST_F(TncLinesTest, AnOverlongLineIsCutAndTheLineAfterItStartsClean) {
  Script flood;
  // Ten chunks, each of a different letter, arrive within 0.09 s, so the comparison below shows
  // exactly which characters were kept.
  for (int i = 0; i < 10; ++i) flood.push_back({0.01 * i, std::string(1000, static_cast<char>('a' + i))});
  flood.push_back({0.2, "\rK1>KIVU:>next\r\n"});
  Attach(flood);
  const std::string all = [&] {
    std::string text;
    for (int i = 0; i < 10; ++i) text += flood[static_cast<std::size_t>(i)].bytes;
    return text;
  }();
  double took_s = 0;
  EXPECT_EQ(Read(kTncLineWaitSeconds, &took_s), all.substr(0, kMaxTncLineChars));
  EXPECT_LT(took_s, 0.5);
  EXPECT_LE(st().link.RxPending.size(), kMaxTncLineChars);
  EXPECT_EQ(Read(kTncLineWaitSeconds), "K1>KIVU:>next");
}

// A megabyte without a line end at the TNC's own pace (slower than the
// time-out, so pieces come out at each time-out), then the end and a valid
// line: the pieces never add up to more than the longest line, and the
// valid line is decoded whole.
TEST_F(TncLinesTest, AfterAMegabyteLineTheNextLineIsDecoded) {
  st().tables.PosList[0].assign("KI0OWN    @221200z3944.50N/10459.20W>");
  Script flood;
  constexpr int kChunks = 512;
  for (int i = 0; i < kChunks; ++i) flood.push_back({0.6 * i, std::string(2048, 'x')});
  flood.push_back({0.6 * kChunks, "\rK1>KIVU:>next line\r\n"});
  ScriptedPort& port = Attach(flood);
  std::size_t longest = 0, delivered = 0;
  // Both conditions are needed: input may still be waiting once the script has run out, and the
  // port may be empty between two chunks. If the valid line does not come, the loop still ends and
  // the check after it fails.
  while (!port.script_done() || port.waiting() > 0) {
    ReadTncLine(st(), kTncLineWaitSeconds);
    if (st().link.RxLine.starts_with("K1>")) break;
    longest = std::max(longest, st().link.RxLine.size());
    delivered += st().link.RxLine.size();
  }
  EXPECT_EQ(st().link.RxLine, "K1>KIVU:>next line");
  EXPECT_LE(longest, kMaxTncLineChars);
  // The sum is bounded as well as the single piece: once the longest line has been handed out, the
  // rest is dropped up to its end.
  EXPECT_LE(delivered, kMaxTncLineChars);
}

// With no port there is nothing to wait for, so C>D comes out at once although it has no line end.
TEST_F(TncLinesTest, WithoutAPortThePendingTextIsTheLine) {
  st().link.RxPending = "A>B:x\rC>D";
  EXPECT_EQ(Read(kTncLineWaitSeconds), "A>B:x");
  double took_s = 1;
  EXPECT_EQ(Read(kTncLineWaitSeconds, &took_s), "C>D");
  EXPECT_LT(took_s, 0.05);
}

TEST_F(TncLinesTest, FlushWaitsTheScaledPauseAndDropsWaitingInput) {
  // The second chunk arrives at 0.03 s, inside the stretched pause of 0.04 s, so it is gone
  // afterwards only if the input is cleared after the pause and not before it.
  ScriptedPort& port = Attach({{0, "junk\r\n"}, {0.03, "late\r\n"}});
  st().link.RxPending = "kept";
  const double before = devices().clock.elapsed();
  FlushTnc(st());
  EXPECT_NEAR(devices().clock.elapsed() - before, 0.04, 1e-6);  // 0.02 s at 4800 baud
  EXPECT_EQ(port.waiting(), 0);
  EXPECT_EQ(port.sent, "");  // the short pause sends no carriage return
  EXPECT_EQ(st().link.RxPending, "kept");
}

class TncLinesReceiveTest : public TncLinesTest {};

TEST_F(TncLinesReceiveTest, KeepsCountsAndStampsEveryLine) {
  Attach({{0, "N0AB>KIVU:>one\r\nN0CD>KIVU:>two\r\nAB\r\n"}});
  devices().clock.advance(5);
  ReceiveTncLines(st());
  EXPECT_EQ(st().periodic.ChannelLines, 3);
  EXPECT_EQ(st().link.RawRing[0], "N0AB>KIVU:>one");
  EXPECT_EQ(st().link.RawRing[1], "N0CD>KIVU:>two");
  EXPECT_EQ(st().link.RawNext, 2);  // "AB" is counted but not kept
  EXPECT_FLOAT_EQ(st().periodic.LastTncLineTime, devices().clock.timer());
  EXPECT_EQ(st().link.RxPending, "\n");
}

// Lines L101 to L113 fill slots 0 to 12, then L114 and L115 overwrite slots 0 and 1, so the next
// slot is 15 mod 13 = 2.
TEST_F(TncLinesReceiveTest, TheRawRingWrapsAfterThirteenLines) {
  std::string lines;
  for (int i = 1; i <= 15; ++i) lines += "L" + std::to_string(100 + i) + "\r\n";
  Attach({{0, lines}});
  ReceiveTncLines(st());
  EXPECT_EQ(st().link.RawNext, 2);
  EXPECT_EQ(st().link.RawRing[0], "L114");
  EXPECT_EQ(st().link.RawRing[1], "L115");
  EXPECT_EQ(st().link.RawRing[2], "L103");  // the oldest kept
  EXPECT_EQ(st().periodic.ChannelLines, 15);
}

TEST_F(TncLinesReceiveTest, APartialLineIsCompletedByTheNextPass) {
  Attach({{0, "N0AB>KIVU:>one\r\nN0CD>KI"}, {0.3, "VU:>two\r\n"}});
  ReceiveTncLines(st());
  // The count of 1 shows that the pass does not wait for the rest, due at 0.3 s; where ReadTncLine
  // hands out a partial line at its time-out, this pass keeps it.
  EXPECT_EQ(st().periodic.ChannelLines, 1);
  EXPECT_EQ(st().link.RxPending, "\nN0CD>KI");  // kept for the next pass
  devices().clock.advance(0.3);
  ReceiveTncLines(st());
  EXPECT_EQ(st().link.RawRing[1], "N0CD>KIVU:>two");
  EXPECT_EQ(st().periodic.ChannelLines, 2);
}

TEST_F(TncLinesReceiveTest, OnTheSatsPageGpsLinesFromPort1AreNotDecoded) {
  st().settings.GpsOnTnc = true;
  st().screen.CurrentPage = Page::kSatellites;
  Attach({{0, "$GPGSV,3,1,12\r\n"}});
  ReceiveTncLines(st());
  EXPECT_EQ(st().periodic.ChannelLines, 0);
  EXPECT_EQ(st().link.RawNext, 0);
}

TEST_F(TncLinesReceiveTest, AWeatherStationsInputIsThrownAway) {
  st().settings.AuxWx = WxUnit::kUltimeter;
  st().settings.AuxPortName = "COM2:";
  auto aux = std::make_unique<ScriptedPort>(devices().clock, Script{{0, "!!0000003E02A9----\r\n"}});
  ScriptedPort& aux_port = *aux;
  devices().ports[1] = std::move(aux);
  Attach({{0, "N0AB>KIVU:>one\r\n"}});
  ReceiveTncLines(st());
  EXPECT_EQ(aux_port.waiting(), 0);
  EXPECT_EQ(st().periodic.ChannelLines, 1);
}

TEST_F(TncLinesReceiveTest, WithoutATncPortNothingHappens) {
  st().settings.TncPortName = "NONE";
  Attach({{0, "N0AB>KIVU:>one\r\n"}});
  ReceiveTncLines(st());
  EXPECT_EQ(st().periodic.ChannelLines, 0);
  // The 14 characters and their CR LF are still waiting, so the port was not read.
  EXPECT_EQ(devices().ports[0]->waiting(), 16);
}

}  // namespace
}  // namespace kivu
