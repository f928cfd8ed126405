// Hostile traffic over the whole path: the built kivu runs headless on a
// fresh demo station against the built-in TNC emulator, and the emulator's
// transcript shows what reached the TNC.  Another station's text must never
// be run as a TNC command: a Ctrl-C stored in a position comment and sent
// back in a query answer, or one ending a message identifier that the
// automatic acknowledgement would echo.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include "tests/file_text.h"

namespace kivu {
namespace {

namespace fs = std::filesystem;

// A position whose comment carries Ctrl-C and a command, a query that has
// the station's record sent back, and a message to us whose identifier is
// Ctrl-C.
constexpr const char* kHostileReplay =
    "@3 EVIL>KIVU,WIDE*:!4903.50N/07201.75W-nice\x03MYCALL EVIL\n"
    "@6 KB0AAA>KIVU,WIDE*::N0CALL   :?KIVUH EVIL\n"
    "@9 KB0AAA>KIVU,WIDE*::N0CALL   :hello{\x03\n";
// The same traffic without the control characters.
constexpr const char* kCleanReplay =
    "@3 EVIL>KIVU,WIDE*:!4903.50N/07201.75W-nice MYCALL EVIL\n"
    "@6 KB0AAA>KIVU,WIDE*::N0CALL   :?KIVUH EVIL\n"
    "@9 KB0AAA>KIVU,WIDE*::N0CALL   :hello{1\n";

using testfiles::ReadFile;

// The text of every "CMD" line of a transcript, time stamps off.
std::multiset<std::string> Commands(const std::string& transcript) {
  std::multiset<std::string> commands;
  std::istringstream lines(transcript);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t cmd = line.find(" CMD");
    if (line.starts_with("@") && cmd != std::string::npos && cmd == line.find(' ')) commands.insert(line.substr(cmd + 4));
  }
  return commands;
}

class HostileTrafficTest : public ::testing::Test {
 protected:
  HostileTrafficTest() {
    char dir_template[] = "/tmp/kivu-hostile-XXXXXX";
    dir_ = mkdtemp(dir_template);
  }
  ~HostileTrafficTest() override { fs::remove_all(dir_); }

  struct Run {
    int status = -1;       // the exit status
    std::string output;    // standard output and error
    std::string transcript;
  };

  // A headless run in station directory home against the replay, with keys.
  Run RunKivu(const std::string& home, const std::string& replay, const std::string& keys, int linger_s) {
    const fs::path program = fs::path(KIVU_BINARY_DIR) / "kivu";
    std::ofstream(dir_ / "replay.txt", std::ios::binary) << replay;
    std::ofstream(dir_ / "keys.txt") << keys;
    const fs::path tx = dir_ / (home + ".tx");
    fs::remove(tx);
    // The demo station's configuration, so that the run needs no first-run setup.
    fs::create_directories(dir_ / home);
    if (!fs::exists(dir_ / home / "CFIG790.KIV"))
      fs::copy_file(fs::path(KIVU_SOURCE_DIR) / "data/demo/CFIG790.KIV", dir_ / home / "CFIG790.KIV");
    std::ostringstream command;
    command << "'" << program.string() << "' --headless --home '" << (dir_ / home).string()
            << "' --clock 2026-12-22T12:00:00 --com1 'sim:" << (dir_ / "replay.txt").string() << "?tx=" << tx.string()
            << "' --keys '" << (dir_ / "keys.txt").string() << "' --linger " << linger_s << " > '"
            << (dir_ / "out.txt").string() << "' 2>&1";
    Run run;
    const int raw = std::system(command.str().c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.output = ReadFile(dir_ / "out.txt");
    run.transcript = ReadFile(tx);
    return run;
  }

  bool Built() const { return fs::exists(fs::path(KIVU_BINARY_DIR) / "kivu"); }
  fs::path dir_;
};

TEST_F(HostileTrafficTest, ReceivedTextNeverRunsATncCommand) {
  if (!Built()) GTEST_SKIP() << "kivu is not built";
  const Run clean = RunKivu("clean", kCleanReplay, "{wait 40}", 0);
  const Run hostile = RunKivu("hostile", kHostileReplay, "{wait 40}", 0);
  ASSERT_EQ(clean.status, 0) << clean.output;
  ASSERT_EQ(hostile.status, 0) << hostile.output;
  SCOPED_TRACE("hostile transcript:\n" + hostile.transcript);

  // The station answered the query with the stored record, its Ctrl-C a blank.
  EXPECT_NE(hostile.transcript.find("TX N0CALL>KIVU,RELAY,WIDE:EVIL     *4903.50N/07201.75W-nice MYCALL EVIL"),
            std::string::npos);
  // Every command the TNC ran is one the station's own set-up runs as well.
  const std::multiset<std::string> own = Commands(clean.transcript);
  for (const std::string& command : Commands(hostile.transcript))
    EXPECT_TRUE(own.count(command)) << "received text ran the TNC command \"" << command << "\"";
  EXPECT_EQ(hostile.transcript.find("CMD MYCALL EVIL"), std::string::npos);
  // A message whose identifier is no letter or digit is not acknowledged.
  EXPECT_EQ(hostile.transcript.find(":KB0AAA   :ack"), std::string::npos);
  EXPECT_NE(clean.transcript.find(":KB0AAA   :ack1"), std::string::npos);
}

// The quit with a station directory whose "BAKS" is a plain file (root's
// permissions cannot make the save fail): the failure is told on standard
// error and the exit status is not 0.
TEST_F(HostileTrafficTest, AFailedFinalSaveEndsTheRunWithAnError) {
  if (!Built()) GTEST_SKIP() << "kivu is not built";
  const Run seeded = RunKivu("home", "", "", 0);
  ASSERT_EQ(seeded.status, 0) << seeded.output;
  fs::remove_all(dir_ / "home" / "BAKS");
  std::ofstream(dir_ / "home" / "BAKS") << "a file where the directory belongs";
  const Run quit = RunKivu("home", "", "{wait 5}QQ{Enter}{Enter}", 0);
  EXPECT_NE(quit.status, 0) << quit.output;
  EXPECT_NE(quit.output.find("save failed: BAKS\\BACKUP.BK was not written"), std::string::npos) << quit.output;
  EXPECT_EQ(ReadFile(dir_ / "home" / "BAKS"), "a file where the directory belongs");

  // With the directory back, the same quit saves and ends with status 0.
  fs::remove(dir_ / "home" / "BAKS");
  fs::create_directory(dir_ / "home" / "BAKS");
  const Run saved = RunKivu("home", "", "{wait 5}QQ{Enter}{Enter}", 0);
  EXPECT_EQ(saved.status, 0) << saved.output;
  EXPECT_TRUE(fs::exists(dir_ / "home" / "BAKS" / "BACKUP.BK"));
}

}  // namespace
}  // namespace kivu
