// The backup file's line structure against received text, and the save ->
// load -> save round trip.  Packets come in over the TNC port as bytes and
// go through the receive pass and the decoder into the tables; the tables
// are saved, reloaded and saved again.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "kivu/app/backup_file.h"
#include "kivu/model/station.h"
#include "kivu/station/tnc_lines.h"
#include "tests/kivu/core/backup_station.h"
#include "tests/kivu/link/scripted_port.h"

namespace kivu::backup_test {
namespace {

using kivu::testing::ScriptedPort;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class BackupIntegrityTest : public BackupTest {
 protected:
  void Receive(const std::string& bytes) {
    auto port = std::make_unique<ScriptedPort>(devices().clock, std::vector<ScriptedPort::Chunk>{{0, bytes}});
    devices().ports[0] = std::move(port);
    ReceiveTncLines(st());
  }
  std::string SaveAndRead() {
    EXPECT_TRUE(SaveBackup(st(), false, "BAKS\\BACKUP.BK"));
    return ReadFile(Backup("BACKUP.BK"));
  }
};

// Line feeds inside packets would make the text after them records of their
// own on reload: an outgoing message we would transmit as ours, a station.
TEST_F(BackupIntegrityTest, NoForgedRecordSurvivesASaveAndReload) {
  FillStation(st());
  st().tables.PosList[2].setCol(11, '!');  // no own object: a reload would make it "*"
  const std::vector<std::string> own_messages(st().tables.OutMsgs.begin() + 1, st().tables.OutMsgs.begin() + 3);
  Receive(
      "KB0AAA>KIVU,WIDE*:>status\ns,EVIL     :send me as yours{1\r\n"
      "W0BBB>KIVU,WIDE*:!4903.50N/07201.75W-x\np,FORGED    !221200z4000.00N/07000.00W-\r\n"
      "KC0CCC>KIVU,WIDE*:>a bell\x07, a vertical tab\x0b and a form feed\x0c\r\n"
      "KD0DDD>KIVU,WIDE*:>ends in a lone line feed\n");
  ASSERT_GE(st().tables.LatestCount, 7);  // the senders were heard
  const std::string saved = SaveAndRead();
  for (const std::string& line : Lines(saved)) {
    EXPECT_FALSE(line.starts_with("s,EVIL")) << line;
    EXPECT_FALSE(line.starts_with("p,FORGED")) << line;
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
      EXPECT_GE(static_cast<unsigned char>(line[i]), ' ') << "a control character in: " << line;
  }

  LoadBackup(st(), "BACKUP", true);
  const StationTables& t = st().tables;
  ASSERT_EQ(t.OutMsgCount, 2);
  EXPECT_EQ(std::vector<std::string>(t.OutMsgs.begin() + 1, t.OutMsgs.begin() + 3), own_messages);
  for (int i = 1; i <= t.PosCount; ++i) EXPECT_FALSE(t.PosList[i].view().starts_with("FORGED")) << i;
  EXPECT_EQ(SaveAndRead(), saved);
}

// Whatever a table holds, the writer keeps one record on one line.
TEST_F(BackupIntegrityTest, TheWriterNeverBreaksARecordsLine) {
  FillStation(st());
  const std::size_t records = Lines(FormatBackup(st())).size();
  StationTables& t = st().tables;
  t.LatestList[1].setCols(30, "one\rtwo\nthree");
  t.InMsgs[1] = "K3       221200 :line\r\ns,EVIL     :forged{1";
  t.TrafficLog[1].setCols(25, "\np,FORGED");
  EXPECT_EQ(Lines(FormatBackup(st())).size(), records);
  SaveAndRead();
  LoadBackup(st(), "BACKUP", true);
  EXPECT_EQ(t.OutMsgCount, 2);
  EXPECT_EQ(t.InMsgCount, 3);
  EXPECT_EQ(t.PosCount, 4);
  EXPECT_EQ(t.LatestList[1].cols(30, 43), "one two three ");
  EXPECT_EQ(t.InMsgs[1], "K3       221200 :line  s,EVIL     :forged{1");
}

// A file made elsewhere (another station's, the network's) brings no control
// character into the tables either.
TEST_F(BackupIntegrityTest, ALoadedFileBringsNoControlCharacter) {
  FillStation(st());
  WriteBackup("OTHER.BK", "l,N0OWN     221200 >own status\r\nl,K9        221200 >esc\x1b[2J and bell\x07\r\n"
                          "p,K9        !221200z4111.50N/07243.75W>\x03MYCALL EVIL\r\nd,*K9>KIVU\x0b\r\n");
  LoadBackup(st(), "OTHER", true);
  const StationTables& t = st().tables;
  ASSERT_EQ(t.LatestCount, 1);
  EXPECT_EQ(t.LatestList[1].trimmed(), "K9        221200 >esc [2J and bell");
  EXPECT_EQ(t.PosList[1].trimmed(), "K9        !221200z4111.50N/07243.75W> MYCALL EVIL");
  EXPECT_EQ(t.DigiList[1].trimmed(), "*K9>KIVU");
}

// A record of today's layout with "." in column 30 is not taken for the old
// layout: it keeps its columns 11-17 through any number of saves and reloads.
TEST_F(BackupIntegrityTest, ANewLayoutRecordWithADotInColumn30StaysAsItIs) {
  FillStation(st());
  StationTables& t = st().tables;
  t.PosList[1].assign("K1        !221200z4111.50N/07.4.375W>090/025/comment");
  t.PosList[3].assign("K3        !2212.0z41x1y50S\\07.43.75E>");
  const Line80 first = t.PosList[1], third = t.PosList[3];
  for (int round = 0; round < 3; ++round) {
    SaveAndRead();
    LoadBackup(st(), "BACKUP", true);
    EXPECT_EQ(t.PosList[1], first) << round;
    EXPECT_EQ(t.PosList[3], third) << round;
  }
}

// Random tables of what a running station stores: save -> load -> save
// gives the same file.  (Own objects "+" are left out: a reload makes them
// net-control objects "*", by design; and every P record has its
// hemisphere letters in columns 26 and 36, as every decoder writes them.)
class RoundTrip {
 public:
  explicit RoundTrip(unsigned seed) : random_(seed) {}

  std::string Text(int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += Char();
    return text;
  }
  Line80 Record(int from = 1) {
    Line80 record;
    record.setCols(from, Text(Between(0, 80 - from + 1)));
    return record;
  }
  Line80 Position(const std::string& call) {
    Line80 record = Record();
    record.setCols(1, 10, call);
    const char kinds[] = "@*_!";
    record.setCol(11, kinds[Between(0, 3)]);
    record.setCol(26, Between(0, 1) ? 'N' : 'S');
    record.setCol(36, Between(0, 1) ? 'E' : 'W');
    if (Between(0, 2) == 0) record.setCol(30, '.');
    if (Between(0, 2) == 0) record.setCol(23, '.');
    return record;
  }
  void Fill(StationTables& t) {
    t.LatestCount = Between(0, 94);
    for (int i = 1; i <= t.LatestCount; ++i) {
      const std::string call = "S" + std::to_string(i);
      t.LatestList[i] = Record(10);
      t.LatestList[i].setCols(1, 9, call);
      t.DigiList[i] = Record();
      HourRow& row = t.HeardHours[i];
      for (int h = 1; h <= HourRow::kWidth; ++h) row.setCol(h, static_cast<char>(Between(32, 127)));
    }
    t.PosCount = Between(0, 94);
    for (int i = 1; i <= t.PosCount; ++i) t.PosList[i] = Position("P" + std::to_string(i));
    t.TrafficCount = Between(0, 48);
    for (int i = 1; i <= t.TrafficCount; ++i) t.TrafficLog[i] = Record();
    t.OutMsgCount = Between(0, 9);
    for (int i = 1; i <= t.OutMsgCount; ++i) t.OutMsgs[i] = Text(Between(0, 120));
    t.InMsgCount = Between(0, 22);
    for (int i = 1; i <= t.InMsgCount; ++i) t.InMsgs[i] = Text(Between(0, 120));
    for (int i = 1; i <= kMailSlots; ++i) t.MailRing[i] = Record();
    t.MailNext = Between(0, kMailSlots);
  }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

 private:
  // Printable text, commas and dots often, some 8-bit bytes.
  char Char() {
    const int pick = Between(0, 19);
    if (pick == 0) return ',';
    if (pick == 1) return '.';
    if (pick == 2) return static_cast<char>(Between(128, 255));
    return static_cast<char>(Between(32, 126));
  }
  std::mt19937 random_;
};

TEST_F(BackupIntegrityTest, SaveLoadSaveGivesTheSameFile) {
  for (unsigned seed = 1; seed <= 50; ++seed) {
    FillStation(st());
    RoundTrip tables(seed);
    tables.Fill(st().tables);
    st().view = {static_cast<float>(tables.Between(-9000, 9000)) / 97, static_cast<float>(tables.Between(-18000, 18000)) / 89,
                 static_cast<float>(tables.Between(1, 8192))};
    // The file as the save writes it, read back as the load reads it.
    const std::string first = FormatBackup(st());
    WriteBackup("ROUND.BK", first);
    std::vector<std::string> lines;
    ASSERT_EQ(st().platform.files->read_lines("BAKS\\ROUND.BK", &lines), 0);
    LoadBackupLines(st(), lines, true);
    ASSERT_EQ(FormatBackup(st()), first) << "seed " << seed;
  }
}

}  // namespace
}  // namespace kivu::backup_test
