// One hour of simulated station time: the built kivu runs headless on a
// fresh copy of the demo station against the built-in TNC emulator, and the
// emulator's transcript shows when each own packet went out.  Early in the
// hour the operator adds an object at the cursor and sends a message to a
// station that never answers.  The status and position beacons, the object
// and the message retries must each follow their law from the first send to
// the end of the hour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kivu/station/beacons.h"
#include "tests/kivu/demo_traffic.h"
#include "tests/tncsim_process.h"
#include "tests/file_text.h"

namespace kivu {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDemoPath = " VIA RELAY,WIDE";  // the demo station's configured path
constexpr float kDemoMaxSecs = 1800;
constexpr float kRun_s = 3600;
constexpr float kLimit_s = 1200;  // 600 s for each of the path's two items
// A beacon goes out at the first periodic pass after it falls due; passes
// come every 4.5 s plus a random fraction of a second, and the status beacon's
// command-mode hand-shake takes about a second more.
constexpr float kPassSlack_s = 7;
constexpr float kStampRounding_s = 0.15f;  // the transcript writes tenths of a second
// A message is written to the TNC while its entry ends, after the
// command-mode path set-up.
constexpr float kAtOnce_s = 1.5f;

// The operator's keys: back to the map, INPUTS "AddOBJ" at the cursor with
// every default kept (position, symbol, course, speed, comment, time), then a
// message to a station that never answers.
constexpr float kObjectKeys_s = 15;
constexpr float kMessageKeys_s = 30;
constexpr const char* kOperatorKeys =
    "{wait 15}{Space}IA{Enter}{Enter}MEETPT{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}Y"
    "{wait 15}SKB0ZZZ{Enter}Net tonight at 8{Enter}";
constexpr const char* kMessageInfo = ":KB0ZZZ   :Net tonight at 8{1";  // in today's message form
constexpr const char* kObjectInfo = "MEETPT   *";

struct Sent {
  float at_s = 0;
  std::string info;  // the information field
};

using testfiles::ReadFile;
using testing::QueryFreeDemoTraffic;

// "@12.3 TX N0CALL>KIVU,RELAY,WIDE:>text" lines of the own call.
std::vector<Sent> OwnPackets(const std::string& transcript) {
  std::vector<Sent> sent;
  std::istringstream lines(transcript);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t tx = line.find(" TX N0CALL>");
    const std::size_t colon = line.find(':', tx == std::string::npos ? 0 : tx);
    if (!line.starts_with("@") || tx == std::string::npos || colon == std::string::npos) continue;
    sent.push_back({std::stof(line.substr(1, tx - 1)), line.substr(colon + 1)});
  }
  return sent;
}

std::vector<float> TimesOf(const std::vector<Sent>& sent, const std::string& first_chars) {
  std::vector<float> times;
  for (const Sent& s : sent)
    if (!s.info.empty() && first_chars.find(s.info[0]) != std::string::npos) times.push_back(s.at_s);
  return times;
}

std::vector<float> TimesStarting(const std::vector<Sent>& sent, const std::string& prefix) {
  std::vector<float> times;
  for (const Sent& s : sent)
    if (s.info.starts_with(prefix)) times.push_back(s.at_s);
  return times;
}

// The first count lines holding needle ("" any line).
std::string FirstLines(const std::string& text, int count, const std::string& needle = "") {
  std::istringstream lines(text);
  std::string out, line;
  while (count > 0 && std::getline(lines, line)) {
    if (line.find(needle) == std::string::npos) continue;
    out += line + "\n";
    --count;
  }
  return out;
}

// How a kind of packet spreads out: the interval law's factor, and whether
// the period is kept as a whole number of seconds after each send (objects
// keep their repetition level that way; the due time uses the exact period).
struct Law {
  float factor = 2;
  bool whole_levels = false;
};
constexpr Law kBeaconLaw{2, false};
constexpr Law kMessageLaw{1.6f, false};
constexpr Law kObjectLaw{1.6f, true};

// Every gap is the next period of the law (from period_s at the first send),
// never shorter and late by at most a pass; the hour's end comes within the
// limit of the last send.
void ExpectIntervalLaw(const char* kind, const std::vector<float>& times, float period_s, Law law = kBeaconLaw) {
  SCOPED_TRACE(kind);
  ASSERT_GE(times.size(), 2u) << "too few " << kind << " sends";
  for (std::size_t i = 1; i < times.size(); ++i) {
    period_s = NextTime(period_s, law.factor, 1, true, kDemoPath, kDemoMaxSecs, 0).period_s;
    const float gap_s = times[i] - times[i - 1];
    EXPECT_GE(gap_s, period_s - kStampRounding_s) << "send " << i << " at " << times[i] << " came early";
    EXPECT_LE(gap_s, period_s + kPassSlack_s) << "send " << i << " at " << times[i] << " came late";
    EXPECT_LE(gap_s, kLimit_s + kPassSlack_s) << "send " << i << " at " << times[i] << " past the limit";
    if (law.whole_levels) period_s = std::round(period_s);
  }
  EXPECT_LE(kRun_s - times.back(), kLimit_s + kPassSlack_s) << "silent at the end of the hour";
}

class HourRunTest : public ::testing::Test {
 protected:
  HourRunTest() {
    char dir_template[] = "/tmp/kivu-hour-XXXXXX";
    dir_ = mkdtemp(dir_template);
  }
  ~HourRunTest() override { fs::remove_all(dir_); }

  // Runs the program for an hour; its transcript, or "" when it failed.
  // Over KISS the transcript is the simulator's.
  std::string RunOneHour(const fs::path& program, bool over_kiss = false) {
    std::ofstream(dir_ / "DEMOTRAF.TXT") << QueryFreeDemoTraffic();
    fs::create_directories(dir_ / "home");
    fs::copy_file(fs::path(KIVU_SOURCE_DIR) / "data/demo/CFIG790.KIV", dir_ / "home" / "CFIG790.KIV");
    std::ofstream(dir_ / "keys.txt") << kOperatorKeys;
    const fs::path tx = dir_ / "tx.log";
    std::string com1 = "sim:" + (dir_ / "DEMOTRAF.TXT").string() + "?tx=" + tx.string();
    std::unique_ptr<testing::TncsimProcess> sim;
    if (over_kiss) {
      sim = std::make_unique<testing::TncsimProcess>(
          std::vector<std::string>{"--kiss", "--tcp", "0", "--tx", tx.string(), (dir_ / "DEMOTRAF.TXT").string()},
          dir_ / "tncsim.err");
      com1 = "kiss-tcp:" + sim->tcp_address();
    }
    std::ostringstream command;
    command << "'" << program.string() << "' --headless --home '" << (dir_ / "home").string()
            << "' --clock 2026-12-22T12:00:00 --com1 '" << com1 << "' --keys '" << (dir_ / "keys.txt").string()
            << "' --linger 3600 > '" << (dir_ / "out.txt").string() << "' 2>&1";
    const int status = std::system(command.str().c_str());
    if (sim) sim->stop();
    EXPECT_EQ(status, 0) << command.str() << "\n" << ReadFile(dir_ / "out.txt");
    return status == 0 ? ReadFile(tx) : "";
  }

  fs::path dir_;
};

// The status and position beacons of an hour's transcript, each on its law.
void ExpectBeaconsOnTheirLaw(const std::string& transcript) {
  ASSERT_FALSE(transcript.empty());
  SCOPED_TRACE("transcript begins:\n" + FirstLines(transcript, 40) + "...\nfirst transmissions:\n" +
               FirstLines(transcript, 30, " TX "));

  const std::vector<Sent> sent = OwnPackets(transcript);
  const std::vector<float> status = TimesOf(sent, ">");
  const std::vector<float> position = TimesOf(sent, "@!=/");
  ASSERT_FALSE(status.empty());
  ASSERT_FALSE(position.empty());
  // First the position beacon (2 s after the ports open), then the status (8 s).
  EXPECT_LE(position.front(), 30);
  EXPECT_NEAR(status.front() - position.front(), 6, kPassSlack_s);
  // The status interval starts at 300 s; the first position send is a change
  // (nothing was sent before), which restarts its interval at 4 s.
  ExpectIntervalLaw("status", status, 300);
  ExpectIntervalLaw("position", position, 4);
}

// The object and the message of an hour's transcript, each on its law.
void ExpectObjectAndMessageOnTheirLaws(const std::string& transcript) {
  ASSERT_FALSE(transcript.empty());
  SCOPED_TRACE("first transmissions:\n" + FirstLines(transcript, 30, " TX "));

  const std::vector<Sent> sent = OwnPackets(transcript);
  const std::vector<float> object = TimesStarting(sent, kObjectInfo);
  const std::vector<float> message = TimesStarting(sent, kMessageInfo);
  ASSERT_FALSE(object.empty()) << "the object never went out";
  ASSERT_FALSE(message.empty()) << "the message never went out";
  // The object goes at the first pass after "Y", the message as its entry ends.
  EXPECT_GE(object.front(), kObjectKeys_s);
  EXPECT_LE(object.front(), kObjectKeys_s + kPassSlack_s);
  EXPECT_GE(message.front(), kMessageKeys_s);
  EXPECT_LE(message.front(), kMessageKeys_s + kAtOnce_s);
  // A new object starts at repetition level 5, a message at a retry period of 8 s.
  ExpectIntervalLaw("object", object, 5, kObjectLaw);
  ExpectIntervalLaw("message", message, 8, kMessageLaw);
}

TEST_F(HourRunTest, BeaconsFollowTheIntervalLawForAnHour) {
  const fs::path program = fs::path(KIVU_BINARY_DIR) / "kivu";
  if (!fs::exists(program)) GTEST_SKIP() << program << " is not built";
  ExpectBeaconsOnTheirLaw(RunOneHour(program));
}

TEST_F(HourRunTest, ObjectAndMessageRepeatOnTheirLawsForAnHour) {
  const fs::path program = fs::path(KIVU_BINARY_DIR) / "kivu";
  if (!fs::exists(program)) GTEST_SKIP() << program << " is not built";
  ExpectObjectAndMessageOnTheirLaws(RunOneHour(program));
}

TEST_F(HourRunTest, OverKissTheBeaconsObjectAndMessageKeepTheirLaws) {
  const fs::path program = fs::path(KIVU_BINARY_DIR) / "kivu";
  if (!fs::exists(program) || !fs::exists(fs::path(KIVU_BINARY_DIR) / "tncsim"))
    GTEST_SKIP() << "kivu or tncsim is not built";
  const std::string transcript = RunOneHour(program, /*over_kiss=*/true);
  {
    SCOPED_TRACE("beacons over KISS");
    ExpectBeaconsOnTheirLaw(transcript);
  }
  SCOPED_TRACE("object and message over KISS");
  ExpectObjectAndMessageOnTheirLaws(transcript);
}

}  // namespace
}  // namespace kivu
