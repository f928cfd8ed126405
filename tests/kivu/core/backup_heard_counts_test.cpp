// Heard counts of old backup files that no heard row can hold: a count below
// 0 would be a control character in the row (-22 a line break, which the
// next save writes into the middle of its "n" record), one above 95 a
// character past 127.  Found by the backup file's fuzz target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivu/app/backup_file.h"
#include "tests/kivu/core/backup_station.h"

namespace kivu::backup_test {
namespace {

using BackupHeardCountsTest = BackupTest;

TEST_F(BackupHeardCountsTest, OldCountsOutsideTheRowAreHeldTo0And95) {
  st().tables.LatestList[0].assign(Latest(kOwnCall, ">own status"));
  LoadBackupLines(st(), {"l," + Latest("K1", ">status"), "h,HOURS,33,34,999", "h,K1,-22,3,200,-1,999"}, true);
  // Oldest first, so the newest (-1) ends in column 1.
  EXPECT_EQ(st().tables.HeardHours[1].cols(1, 4), " \x7f# ");
  // Saved and loaded again, the file keeps one line per record and the row as it was.
  const std::string saved = FormatBackup(st());
  EXPECT_EQ(saved.find("\n#"), std::string::npos);
  st().tables = StationTables();
  st().tables.LatestList[0].assign(Latest(kOwnCall, ">own status"));
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = saved.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(saved.substr(at, end - at));
  LoadBackupLines(st(), lines, true);
  EXPECT_EQ(FormatBackup(st()), saved);
}

}  // namespace
}  // namespace kivu::backup_test
