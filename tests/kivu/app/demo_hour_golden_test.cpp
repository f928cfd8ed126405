// The demo station for one simulated hour, compared byte for byte with what
// it gave when these golden files were written: the built kivu runs headless
// on a fresh copy of the demo station against the built-in TNC emulator with
// the whole demo traffic (queries included), the operator adds an object and
// sends a message early in the hour, and quits through the quit sequence at
// the hour's end.  The emulator's transcript (every command and packet the
// TNC got, with its simulated time) and the backup file the quit wrote must
// be the same as before.
//
// The run is deterministic: the clock is simulated (--clock), the keys come
// from a script, the emulator replays a fixed file, and the random numbers
// are seeded from the simulated timer.  Rewrite the golden files with the
// regen-golden target when a change of behaviour is meant.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/golden_file.h"
#include "tests/file_text.h"

namespace {

namespace fs = std::filesystem;

// Back to the map, INPUTS "AddOBJ" at the cursor with every default kept, a
// message to a station that never answers, then at the hour's end Q, Q and
// the two answers of the quit sequence.
constexpr const char* kOperatorKeys =
    "{wait 15}{Space}IA{Enter}{Enter}MEETPT{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}Y"
    "{wait 15}SKB0ZZZ{Enter}Net tonight at 8{Enter}"
    "{wait 3560}QQ{Enter}{Enter}";

using testfiles::ReadFile;

fs::path GoldenDir() { return fs::path(KIVU_SOURCE_DIR) / "tests/kivu/app/golden"; }

// The hour run in a fresh directory; the station directory is home/ in it,
// with the extra files given there before the start.  Fails the test when
// the run fails.
struct HourRun {
  fs::path dir;
  std::string transcript;
  std::string backup;
};

HourRun RunTheHour(const std::vector<std::pair<std::string, std::string>>& home_files = {}) {
  HourRun run;
  const fs::path program = fs::path(KIVU_BINARY_DIR) / "kivu";
  char dir_template[] = "/tmp/kivu-demo-hour-XXXXXX";
  const fs::path dir = mkdtemp(dir_template);
  run.dir = dir;
  fs::copy_file(fs::path(KIVU_SOURCE_DIR) / "data/demo/DEMOTRAF.TXT", dir / "DEMOTRAF.TXT");
  fs::create_directories(dir / "home");
  fs::copy_file(fs::path(KIVU_SOURCE_DIR) / "data/demo/CFIG790.KIV", dir / "home" / "CFIG790.KIV");
  for (const auto& [name, text] : home_files) std::ofstream(dir / "home" / name, std::ios::binary) << text;
  std::ofstream(dir / "keys.txt") << kOperatorKeys;
  std::ostringstream command;
  command << "'" << program.string() << "' --headless --home '" << (dir / "home").string()
          << "' --clock 2026-12-22T12:00:00 --com1 'sim:" << (dir / "DEMOTRAF.TXT").string() << "?tx="
          << (dir / "tx.log").string() << "' --keys '" << (dir / "keys.txt").string() << "' --linger 30 > '"
          << (dir / "out.txt").string() << "' 2>&1";
  const int status = std::system(command.str().c_str());
  EXPECT_EQ(status, 0) << command.str() << "\n" << ReadFile(dir / "out.txt");
  EXPECT_TRUE(fs::exists(dir / "home/BAKS/BACKUP.BK")) << "the quit wrote no backup file";
  run.transcript = ReadFile(dir / "tx.log");
  run.backup = ReadFile(dir / "home/BAKS/BACKUP.BK");
  return run;
}

bool Built() { return fs::exists(fs::path(KIVU_BINARY_DIR) / "kivu"); }

TEST(DemoHourGolden, TranscriptAndBackupFileStayTheSame) {
  if (!Built()) GTEST_SKIP() << "kivu is not built";
  const HourRun run = RunTheHour();
  if (HasFailure()) return;
  golden::Expect(GoldenDir() / "demo_hour_tx.log", run.transcript);
  golden::Expect(GoldenDir() / "demo_hour_BACKUP.BK", run.backup);
  fs::remove_all(run.dir);
}

// A transcript line of a message we sent, as the old form sends it: today's
// form is the old one with a ":" before the addressee (9) and its ":".
std::string WithoutTodaysColon(const std::string& line) {
  const std::size_t info = line.find(':');
  const bool todays = line.find(" TX ") != std::string::npos && info != std::string::npos &&
                      line.size() > info + 11 && line[info + 1] == ':' && line[info + 11] == ':';
  return todays ? line.substr(0, info + 1) + line.substr(info + 2) : line;
}

// KIVU.INI keeping the old message form for a net of old stations: the hour
// sends the same packets at the same times, each message without today's ":".
TEST(DemoHourGolden, WithTheOldMessageFormTheMessagesGoAsTheyAlwaysWent) {
  if (!Built()) GTEST_SKIP() << "kivu is not built";
  const HourRun run = RunTheHour({{"KIVU.INI", "MessageForm=old\r\n"}});
  if (HasFailure()) return;
  std::istringstream golden(ReadFile(GoldenDir() / "demo_hour_tx.log"));
  std::string expected;
  for (std::string line; std::getline(golden, line);) expected += WithoutTodaysColon(line) + "\n";
  EXPECT_NE(expected, ReadFile(GoldenDir() / "demo_hour_tx.log")) << "the hour sends messages";
  EXPECT_EQ(run.transcript, expected);
  EXPECT_EQ(run.backup, ReadFile(GoldenDir() / "demo_hour_BACKUP.BK"));
  fs::remove_all(run.dir);
}

}  // namespace
