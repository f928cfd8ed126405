// Golden NMEA logs: each sentence of a log through the decoder's state, and
// what the station is told to do, interleaved with the lines that caused it
// (logs/X.nmea against logs/X.nmea.chk; the regen-golden target rewrites them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "kivu/decode/nmea_fix.h"
#include "kivu/decode/nmea_sentence.h"
#include "tests/golden_file.h"

namespace kivu {
namespace {

// Replays an NMEA log through one decoder state and compares the transcript with a golden file.
// Each log line holds a time, a source and, unless the source is "read", a sentence. Replay echoes
// the line, lets a plot whose wait has run out print first, then feeds the sentence to the state
// and prints the outcome. State, slot numbers and transcript last for one log, so a line's result
// can depend on the lines before it.
const std::string kLogs = std::string(KIVU_SOURCE_DIR) + "/tests/kivu/decode/logs/";

// "\xNN" escapes to bytes.
std::string Unescape(const std::string& text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both hex digits must be there, so a cut-off \x4 at the end stays as text. Decoded bytes are
    // not scanned again: \x5cx41 gives the four characters \x41.
    if (text.compare(i, 2, "\\x") == 0 && i + 3 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 3]))) {
      bytes += static_cast<char>(std::strtol(text.substr(i + 2, 2).c_str(), nullptr, 16));
      i += 3;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

class Replay {
 public:
  std::string Run(std::istream& in) {
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      Step(line);
    }
    // A time far ahead brings out a plot still held when the log ends.
    Expired(1e9);
    return out_.str();
  }

 private:
  void Step(const std::string& line) {
    out_ << "> " << line << "\n";
    std::istringstream fields(line);
    std::string at, who;
    fields >> at >> who;
    // Drops the one character before the number, whatever it is; stod throws if no number follows.
    const double now_s = std::stod(at.substr(1));
    // Runs before the sentence is taken, so a held plot that falls due is printed ahead of what
    // this line causes, though under its echo.
    Expired(now_s);
    if (who == "read") {
      state_.BeginRead();
      return;
    }
    std::string sentence;
    std::getline(fields >> std::ws, sentence);
    const NmeaOutcome o = state_.Take(ParseNmea(Unescape(sentence)), StationOf(who), GpsChoice::kBoth, now_s);
    Print(o);
  }

  NmeaStation StationOf(const std::string& who) {
    NmeaStation station;
    station.zulu_stamp = "231235z";
    if (who == "gps") {
      station.call = "N0CALL";
      station.slot = 0;
      station.own = true;
      station.ssid_symbol = "/>";
      return station;
    }
    // Packet stations are numbered from 1 in order of first appearance, 0 being the receiver's.
    // The right side is evaluated before slots_[who] inserts, so the first gets 0 + 1.
    if (!slots_.contains(who)) slots_[who] = static_cast<int>(slots_.size()) + 1;
    station.call = who;
    station.slot = slots_[who];
    station.source = NmeaSource::kPacket;
    station.ssid_symbol = who.ends_with("-9") ? "/>" : (who.ends_with("-7") ? "/'" : "//");
    return station;
  }

  void Expired(double now_s) {
    if (const auto plot = state_.Expire(now_s)) out_ << "  after 2.3 s, plot " << plot->slot << ": " << plot->line.trimmed() << "\n";
  }

  void Print(const NmeaOutcome& o) {
    if (o.dropped) {
      out_ << "  dropped: checksum wrong (" << state_.bad_checksums() << " so far)\n";
      return;
    }
    if (!o.bottom_label.empty()) out_ << "  label: " << o.bottom_label << "\n";
    if (o.comma_lost) out_ << "  notice:" << NmeaFields::kCommaLost << "\n";
    if (!o.bad_position_notice.empty()) out_ << "  notice: " << o.bad_position_notice << "\n";
    for (const NmeaPlot& plot : o.plots) out_ << "  plot " << plot.slot << ": " << plot.line.trimmed() << "\n";
    if (state_.WaitsForVtg() && o.pause_s > 0 && !o.fix_notice.empty()) out_ << "  waits for its VTG\n";
    if (o.altitude_text) out_ << "  altitude: " << *o.altitude_text << "\n";
    if (o.heading_deg) out_ << "  heading: " << *o.heading_deg << "\n";
    if (o.own_course) out_ << "  own course: " << *o.own_course << "\n";
    if (o.shown_speed_kn) out_ << "  shown: " << *o.shown_course_deg << " at " << *o.shown_speed_kn << " kn\n";
    if (o.time_mmss) out_ << "  gps minutes and seconds: " << *o.time_mmss << "\n";
    if (!o.fix_notice.empty()) out_ << "  notice:" << o.fix_notice << "\n";
    if (o.log) out_ << "  to the NMEA log\n";
    // Asks the state after the sentence was taken, so this shows what the line left behind.
    out_ << "  read: " << (state_.fix_got() ? "fix got" : "no fix") << (state_.fix_complete() ? ", complete" : "")
         << "\n";
  }

  NmeaFixState state_;
  std::map<std::string, int> slots_;
  std::ostringstream out_;
};

// Returns void because ASSERT_TRUE leaves the function when the log cannot be opened.
void ExpectGolden(const std::string& name) {
  std::ifstream in(kLogs + name);
  ASSERT_TRUE(in) << kLogs + name;
  const std::string header =
      "# What the decoder makes of " + name + ", line by line (the regen-golden target rewrites it).\n";
  golden::ExpectWithHeader(kLogs + name + ".chk", header, Replay().Run(in));
}

TEST(NmeaLog, GpsReceiver) { ExpectGolden("gps_receiver.nmea"); }

}  // namespace
}  // namespace kivu
