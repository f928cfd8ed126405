#pragma once
// A station for the backup tests: the station directories, and tables filled
// the way a running station fills them (own status N0OWN, stations K1.., an
// own object, messages, a wrapped mail ring and heard counts).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kivu/model/station.h"
#include "shared/text/record.h"
#include "tests/kivu/station_fixture.h"

namespace kivu::backup_test {

namespace fs = std::filesystem;

inline constexpr const char* kOwnCall = "N0OWN";

// A P-list record: call (9), blank, kind, time, position, symbol, course/speed.
inline std::string Position(const std::string& call, char kind, const std::string& lat_lon) {
  return textutil::Record<9>(call).text() + " " + kind + "221200z" + lat_lon + ">090/025/comment";
}

inline std::string Latest(const std::string& call, const std::string& text) {
  return textutil::Record<9>(call).text() + " 221200 " + text;
}

// The same record in the layout of older files: seven more characters after column 10.
inline std::string OldLayout(const std::string& record) {
  return record.substr(0, 10) + "1234567" + record.substr(10);
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The own station's tables with `stations` stations and `traffic` traffic lines.
inline void FillStation(Station& st, int stations = 4, int traffic = 5) {
  StationTables& t = st.tables;
  st.view = {40.5f, -12.25f, 64};
  t.LatestList[0].assign(Latest(kOwnCall, ">own status"));
  t.PosList[0].assign(Position(kOwnCall, '@', "4030.00N/08015.00W"));
  t.HeardHours[0].assign("LKJIHGFEDCBA@?>=<;:9876");
  for (int n = 1; n <= stations; ++n) {
    const std::string call = "K" + std::to_string(n);
    t.LatestList[n].assign(Latest(call, ">status of " + call));
    t.DigiList[n].assign((n % 2 ? "*" : " ") + call + ">KIVU,RELAY");
    t.HeardHours[n].assign(std::string(static_cast<std::size_t>(n), static_cast<char>(32 + n)));
    t.PosList[n].assign(Position(call, n == 2 ? '+' : '!', "41" + std::to_string(10 + n) + ".50N/07243.75W"));
  }
  t.LatestCount = stations;
  t.PosCount = stations;
  for (int n = 1; n <= traffic; ++n) t.TrafficLog[n].assign(Latest("K" + std::to_string(n), ">line " + std::to_string(n)));
  t.TrafficCount = traffic;
  t.OutMsgs[1] = "K1       :hello there{1";
  t.OutMsgs[2] = "K2       :second one{2";
  t.OutMsgCount = 2;
  for (int n = 1; n <= 3; ++n) t.InMsgs[n] = "K3       221200 :to me number " + std::to_string(n);
  t.InMsgCount = 3;
  for (int n = 1; n <= kMailSlots; ++n) t.MailRing[n].assign("mail ring line " + std::to_string(n));
  t.MailNext = 5;
}

// The ring oldest first, as a reader of the ring sees it.
inline std::vector<std::string> RingOldestFirst(const StationTables& t) {
  std::vector<std::string> lines;
  for (int i = t.MailNext + 1; i <= kMailSlots; ++i) lines.push_back(t.MailRing[i].text());
  for (int i = 1; i <= t.MailNext; ++i) lines.push_back(t.MailRing[i].text());
  return lines;
}

class BackupTest : public testing::StationTest {
 protected:
  BackupTest() {
    for (const char* sub : {"BAKS", "HSTS", "LOGS"}) fs::create_directory(dir() / sub);
  }
  fs::path Backup(const std::string& name) const { return dir() / "BAKS" / name; }
  void WriteBackup(const std::string& name, const std::string& contents) const {
    std::ofstream(Backup(name), std::ios::binary) << contents;
  }
  std::string Screen() {
    std::string all;
    for (int row = 1; row <= screen().text_lines(); ++row) all += screen().text_row(row) + "\n";
    return all;
  }
};

}  // namespace kivu::backup_test
