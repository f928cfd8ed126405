// Golden monitor logs: every tests/logs/*.log is fed line by line through the
// receive pass, and what each line did is compared with the .log.chk beside
// it (golden files: tests/golden_file.h rewrites them).
//
// Log lines starting "#" are comments, except "#set NAME VALUE", which
// changes a setting before the next line ("#set Feed direct" hands the lines
// to the decoder without the receive pass, for lines no serial buffer holds).  "\xNN" in a line stands for the
// byte NN and "\\" for a backslash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kivu/model/station.h"
#include "kivu/station/dx_cluster.h"
#include "tests/golden_file.h"
#include "tests/kivu/link/decode_harness.h"

namespace kivu {
namespace {

namespace fs = std::filesystem;

// A typed setting from the number the configuration file keeps for it;
// false for a number no value has.
template <class E>
bool SetFromFileNumber(E* setting, const std::string& value) {
  const std::optional<E> typed = FromFileNumber<E>(std::stoi(value));
  if (typed) *setting = *typed;
  return typed.has_value();
}

std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
      out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Escape(const std::string& text) {
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u == '\\') {
      out += "\\\\";
    } else if (u < ' ' || u > '~') {
      out += std::string("\\x") + kHex[u >> 4] + kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::string Trimmed(const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

// The station as far as a line can change it.
struct Snapshot {
  StationTables tables;
  std::string ssid_symbols;
  bool xmt = true;
  bool space_success = false;
  int ids = 0;
  std::size_t tones = 0;
};

template <typename Table>
void DiffRows(std::ostream& out, const std::string& name, const Table& before, const Table& after) {
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (before[i] == after[i]) continue;
    out << "  " << name << "[" << i << "]: " << Escape(Trimmed(after[i].text())) << "\n";
  }
}

class DecodeLogTest : public testing::DecodeStationTest, public ::testing::WithParamInterface<std::string> {
 protected:
  Snapshot Take() {
    return {st().tables, st().settings.SsidSymbols, st().XmtEnabled, st().tx.SpaceSuccess,
            st().periodic.IdsThisHour, tones().tones.size()};
  }

  void Describe(std::ostream& out, const Snapshot& before) {
    const Snapshot after = Take();
    out << "  label: " << Escape(Label()) << "\n";
    for (const std::string& route : routes) out << "  to " << Escape(Trimmed(route)) << "\n";
    DiffRows(out, "LatestList", before.tables.LatestList, after.tables.LatestList);
    DiffRows(out, "DigiList", before.tables.DigiList, after.tables.DigiList);
    DiffRows(out, "HeardHours", before.tables.HeardHours, after.tables.HeardHours);
    DiffRows(out, "PosList", before.tables.PosList, after.tables.PosList);
    DiffRows(out, "TrafficLog", before.tables.TrafficLog, after.tables.TrafficLog);
    DiffRows(out, "Bulletins", before.tables.Bulletins, after.tables.Bulletins);
    DiffRows(out, "MailRing", before.tables.MailRing, after.tables.MailRing);
    for (std::size_t i = 0; i < after.tables.InMsgs.size(); ++i) {
      if (before.tables.InMsgs[i] != after.tables.InMsgs[i] || before.tables.InMsgDupes[i] != after.tables.InMsgDupes[i])
        out << "  InMsgs[" << i << "]: " << Escape(after.tables.InMsgs[i]) << " (" << after.tables.InMsgDupes[i] << ")\n";
    }
    if (auto* port = dynamic_cast<testing::ScriptedPort*>(devices().ports[0].get()); port && !port->sent.empty())
      out << "  sent: " << Escape(port->sent) << "\n";
    if (after.ssid_symbols != before.ssid_symbols) out << "  SsidSymbols: " << Escape(after.ssid_symbols) << "\n";
    if (after.xmt != before.xmt) out << "  transmit: " << (after.xmt ? "on" : "off") << "\n";
    if (after.space_success != before.space_success) out << "  space success\n";
    if (after.ids != before.ids) out << "  identifications: " << after.ids << "\n";
    if (after.tones != before.tones) out << "  tones: " << after.tones - before.tones << "\n";
    out << "  bottom: " << Escape(Trimmed(BottomRow())) << "\n";
  }

  bool Set(const std::string& name, const std::string& value) {
    Settings& cfg = st().settings;
    const std::map<std::string, int*> flags = {{"RemoteInhibitGuard", &cfg.RemoteInhibitGuard},
                                               {"DxBandFilter", &cfg.DxBandFilter}};
    const std::map<std::string, bool*> switches = {
        {"DirectOnly", &cfg.DirectOnly}, {"SpecialMode", &cfg.SpecialMode}, {"GameMode", &cfg.GameMode},
        {"CwEnabled", &cfg.CwEnabled}, {"MeteorScatter", &cfg.MeteorScatter}, {"OtherFilter", &cfg.OtherFilter},
        {"SpaceMode", &cfg.SpaceMode}, {"GateFilter", &cfg.GateFilter}, {"DxClusterMode", &cfg.DxClusterMode},
        {"ArnavMode", &cfg.ArnavMode}, {"GpsOnTnc", &cfg.GpsOnTnc}, {"JunkFilter", &cfg.JunkFilter},
        {"AuxGps", &cfg.AuxGps}, {"CwDxFreq", &cfg.CwDxFreq}};
    if (auto it = switches.find(name); it != switches.end()) {
      *it->second = std::stoi(value) != 0;
      return true;
    }
    if (auto it = flags.find(name); it != flags.end()) {
      *it->second = std::stoi(value);
      return true;
    }
    if (name == "DfOnTnc") return SetFromFileNumber(&cfg.DfOnTnc, value);
    if (name == "TncType") return SetFromFileNumber(&cfg.TncType, value);
    if (name == "NetRole") return SetFromFileNumber(&cfg.NetRole, value);
    if (name == "AltNetTo") cfg.AltNetTo = value;
    else if (name == "Page" && PageFromCode(value)) st().screen.CurrentPage = *PageFromCode(value);
    else if (name == "OwnRecord") st().tables.PosList[0].assign(value);
    else if (name == "Dozing") st().screen.Dozing = value == "1";
    else if (name == "Feed") direct_ = value == "direct";
    else if (name == "Seed") devices().random.randomize(static_cast<std::uint32_t>(std::stoul(value)));
    else if (name == "PrefixFile") InstallPrefixFile(value);
    else if (name == "Quiet") OrderDxMsgs(st());  // the periodic pass after a quiet TNC in DX-cluster mode
    else if (name == "AddPos") AddPos(st().tables, value, st().PendingSlot, st().Hooked);
    else if (name == "PosRecord") AddRecord(value);
    else if (name == "OutMsg") AddOutgoing(value, 3600);
    else if (name == "DueOutMsg") AddOutgoing(value, -1);
    else return false;
    return true;
  }

  // SYSTEM\DXcalls.dat: "bundled" the one the station directory is seeded
  // with, else the lines given, "|" between them.
  void InstallPrefixFile(const std::string& value) {
    const fs::path dest = dir() / "SYSTEM" / "DXcalls.dat";
    fs::create_directories(dest.parent_path());
    if (value == "bundled") {
      fs::copy_file(fs::path(KIVU_SOURCE_DIR) / "data" / "station" / "SYSTEM" / "DXcalls.dat", dest,
                    fs::copy_options::overwrite_existing);
      return;
    }
    std::string text = value;
    std::replace(text.begin(), text.end(), '|', '\n');
    std::ofstream(dest, std::ios::binary) << text << "\n";
  }

  // A whole PosList record, in the slot its call gets.
  void AddRecord(const std::string& record) {
    const int slot = AddPos(st().tables, record.substr(0, 9), st().PendingSlot, st().Hooked);
    st().tables.PosList[static_cast<std::size_t>(slot)].assign(record);
  }
  // An outgoing line waiting for its acknowledgement ("OutMsg": not due
  // before an hour), or one due now ("DueOutMsg": sent with the next lines
  // the station sends, such as those an acknowledgement brings on).
  void AddOutgoing(const std::string& line, float due_in_s) {
    StationTables& t = st().tables;
    const std::size_t slot = static_cast<std::size_t>(++t.OutMsgCount);
    t.OutMsgs[slot] = line;
    t.OutMsgNextTx[slot] = devices().clock.timer() + due_in_s;
    t.OutMsgPeriod[slot] = 8;
  }

  std::string Run(const fs::path& log) {
    std::ifstream in(log, std::ios::binary);
    std::ostringstream out;
    std::string raw;
    while (std::getline(in, raw)) {
      if (raw.rfind("#set ", 0) == 0) {
        const std::string rest = raw.substr(5);
        const std::size_t blank = rest.find(' ');
        const std::string name = rest.substr(0, blank);
        const Snapshot before = Take();
        EXPECT_TRUE(Set(name, blank == std::string::npos ? "" : rest.substr(blank + 1))) << raw;
        out << raw << "\n";
        if (name == "Quiet") DiffRows(out, "DigiList", before.tables.DigiList, st().tables.DigiList);
        continue;
      }
      if (raw.empty() || raw[0] == '#') {
        out << raw << "\n";
        continue;
      }
      const Snapshot before = Take();
      routes.clear();
      if (auto* port = dynamic_cast<testing::ScriptedPort*>(devices().ports[0].get())) port->sent.clear();
      if (direct_) {
        Decode(Unescape(raw));
      } else {
        Receive(Unescape(raw));
      }
      out << "> " << raw << "\n";
      Describe(out, before);
    }
    return out.str();
  }

 private:
  bool direct_ = false;  // "#set Feed direct": lines go straight to the decoder
};

fs::path LogPath(const std::string& name) { return fs::path(KIVU_SOURCE_DIR) / "tests" / "logs" / (name + ".log"); }

// A log of today's packet forms ("today_*.log") waits for its form to join
// the decoders; until its golden file comes with it, it is only run.
bool Pending(const fs::path& log) {
  return log.stem().string().starts_with("today_") && !fs::exists(fs::path(log.string() + ".chk"));
}

std::vector<fs::path> Logs() {
  std::vector<fs::path> logs;
  for (const auto& entry : fs::directory_iterator(fs::path(KIVU_SOURCE_DIR) / "tests" / "logs")) {
    if (entry.path().extension() == ".log") logs.push_back(entry.path());
  }
  std::sort(logs.begin(), logs.end());
  return logs;
}

TEST_P(DecodeLogTest, GivesItsGoldenResult) {
  const fs::path log = LogPath(GetParam());
  const fs::path golden = log.string() + ".chk";
  const std::string result = Run(log);
  golden::Expect(golden, result);
}

// A packet we sent as it went in the old message form: today's form is the
// old one with a ":" before the addressee (9) and its ":".
std::string WithoutTodaysColon(const std::string& packet) {
  const bool todays = packet.size() > 10 && packet[0] == ':' && packet[10] == ':';
  return todays ? packet.substr(1) : packet;
}

// The golden result as the station gives it with the old message form: only
// what we send differs, each message packet without the ":" of today's form.
std::string InTheOldMessageForm(const std::string& result) {
  static const std::string kSent = "  sent: ";
  static const std::string kEnd = "\\x0d";  // a packet's CR as the results write it
  std::istringstream lines(result);
  std::string out;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(kSent)) {
      std::string sent = line.substr(kSent.size());
      line = kSent;
      for (std::size_t from = 0; from < sent.size();) {
        const std::size_t end = std::min(sent.find(kEnd, from), sent.size());
        line += WithoutTodaysColon(sent.substr(from, end - from)) + sent.substr(end, kEnd.size());
        from = end + kEnd.size();
      }
    }
    out += line + "\n";
  }
  return out;
}

// With the setting that keeps the old message form for a net of old
// stations, every log gives what it gave before today's form was sent.
TEST_P(DecodeLogTest, WithTheOldMessageFormGivesTheOldFormLines) {
  const fs::path log = LogPath(GetParam());
  std::ifstream golden(log.string() + ".chk", std::ios::binary);
  std::stringstream expected;
  expected << golden.rdbuf();
  st().settings.MsgForm = MessageForm::kOld;
  EXPECT_EQ(Run(log), InTheOldMessageForm(expected.str()));
}

// A log opens with '#' lines saying what it holds and, in a "# Source:"
// line, where its lines came from.
void ExpectDescribed(const fs::path& log) {
  std::ifstream in(log, std::ios::binary);
  std::string line;
  int described = 0;
  bool source = false;
  while (std::getline(in, line) && line.starts_with("#") && !line.starts_with("#set ")) {
    if (line.starts_with("# Source: ")) source = true;
    else if (!source) ++described;
  }
  EXPECT_GT(described, 0) << "no description before the source line";
  EXPECT_TRUE(source) << "no \"# Source: \" line in the opening comment";
}

TEST_P(DecodeLogTest, OpensWithWhatItIsAndWhereItCameFrom) { ExpectDescribed(LogPath(GetParam())); }

class PendingLogTest : public DecodeLogTest {};

// Every line is taken by the receive pass as it stands today, every "#set"
// is one the harness knows.
TEST_P(PendingLogTest, RunsThroughTheReceivePass) { EXPECT_FALSE(Run(LogPath(GetParam())).empty()); }

TEST_P(PendingLogTest, OpensWithWhatItIsAndWhereItCameFrom) { ExpectDescribed(LogPath(GetParam())); }

std::vector<std::string> LogNames(bool pending) {
  std::vector<std::string> names;
  for (const fs::path& log : Logs()) {
    if (Pending(log) == pending) names.push_back(log.stem().string());
  }
  return names;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& param) {
  std::string name;
  for (char c : param.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(MonitorLogs, DecodeLogTest, ::testing::ValuesIn(LogNames(false)), TestName);
INSTANTIATE_TEST_SUITE_P(PendingLogs, PendingLogTest, ::testing::ValuesIn(LogNames(true)), TestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PendingLogTest);

}  // namespace
}  // namespace kivu
