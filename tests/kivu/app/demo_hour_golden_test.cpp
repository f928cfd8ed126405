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

#include "tests/golden_file.h"

namespace {

namespace fs = std::filesystem;

// Back to the map, INPUTS "AddOBJ" at the cursor with every default kept, a
// message to a station that never answers, then at the hour's end Q, Q and
// the two answers of the quit sequence.
constexpr const char* kOperatorKeys =
    "{wait 15}{Space}IA{Enter}{Enter}MEETPT{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}Y"
    "{wait 15}SKB0ZZZ{Enter}Net tonight at 8{Enter}"
    "{wait 3560}QQ{Enter}{Enter}";

std::string ReadFile(const fs::path& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

fs::path GoldenDir() { return fs::path(KIVU_SOURCE_DIR) / "tests/kivu/app/golden"; }

TEST(DemoHourGolden, TranscriptAndBackupFileStayTheSame) {
  const fs::path program = fs::path(KIVU_BINARY_DIR) / "kivu";
  if (!fs::exists(program)) GTEST_SKIP() << program << " is not built";
  char dir_template[] = "/tmp/kivu-demo-hour-XXXXXX";
  const fs::path dir = mkdtemp(dir_template);
  fs::copy_file(fs::path(KIVU_SOURCE_DIR) / "data/demo/DEMOTRAF.TXT", dir / "DEMOTRAF.TXT");
  fs::create_directories(dir / "home");
  fs::copy_file(fs::path(KIVU_SOURCE_DIR) / "data/demo/CFIG790.KIV", dir / "home" / "CFIG790.KIV");
  std::ofstream(dir / "keys.txt") << kOperatorKeys;
  std::ostringstream command;
  command << "'" << program.string() << "' --headless --home '" << (dir / "home").string()
          << "' --clock 2026-12-22T12:00:00 --com1 'sim:" << (dir / "DEMOTRAF.TXT").string() << "?tx="
          << (dir / "tx.log").string() << "' --keys '" << (dir / "keys.txt").string() << "' --linger 30 > '"
          << (dir / "out.txt").string() << "' 2>&1";
  const int status = std::system(command.str().c_str());
  ASSERT_EQ(status, 0) << command.str() << "\n" << ReadFile(dir / "out.txt");
  ASSERT_TRUE(fs::exists(dir / "home/BAKS/BACKUP.BK")) << "the quit wrote no backup file";

  golden::Expect(GoldenDir() / "demo_hour_tx.log", ReadFile(dir / "tx.log"));
  golden::Expect(GoldenDir() / "demo_hour_BACKUP.BK", ReadFile(dir / "home/BAKS/BACKUP.BK"));
  fs::remove_all(dir);
}

}  // namespace
