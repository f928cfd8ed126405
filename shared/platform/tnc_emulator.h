#pragma once
// A TAPR-2-style TNC as far as the programs rely on one.  Ctrl-C gives command
// mode and a "cmd:" prompt; command lines are echoed and the settings MYCALL,
// UNPROTO (destination and path), MYA, BT and B E are kept, any other command
// being remembered as typed; commands are case-blind and abbreviated as TAPR
// TNCs allow ("MY", "U", "MYA", "BT", "B").  A command without an argument
// shows its setting ("MYCALL N0CALL", "UNPROTO KIVU VIA RELAY,WIDE").  "CONV"
// or "K" returns to converse, where each line written is transmitted as
// MYCALL>DEST,PATH:text and heard back shortly after as repeated by the first
// digipeater.  Converse text is echoed only after "ECHO ON" (the programs'
// own packets would otherwise come back as lines); "MONITOR OFF" silences the
// replayed and heard-back lines.  Replayed monitor lines come from a file at
// their times.  What is sent is written to a transcript, one line each led by
// "@SECONDS": "@12.3 CMD MYCALL N0CALL", "@14.0 TX N0CALL>KIVU,RELAY,WIDE:>Hi".
// The emulator is pure logic over a time in seconds; the sim: port and the
// tncsim tool drive it.
//
// The command dialogue is the same whatever the TNC's "radio" is: a replay
// file with the first digipeater heard back (the emulator proper), a KISS
// link to a modem, or a server of monitor lines.  The radio is given each
// packet to send and says what was heard.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "shared/platform/tnc_commands.h"

namespace platform {

struct HeardLine {
  double at_seconds;
  std::string text;  // without line end
};

class TncRadio {
 public:
  virtual ~TncRadio() = default;
  // A converse line as a packet from source to the UNPROTO destination and path.
  virtual void send(const std::string& source, const tnc::Unproto& unproto, const std::string& text,
                    double now_s) = 0;
  // Appends the monitor lines heard up to now_s, in time order.
  virtual void heard(double now_s, std::deque<HeardLine>* lines) = 0;
};

// The emulator's radio: the replay file's lines at their times, and each sent
// packet heard back through its first digipeater.
class ReplayRadio final : public TncRadio {
 public:
  explicit ReplayRadio(std::vector<HeardLine> replay) : replay_(std::move(replay)) {}
  void send(const std::string& source, const tnc::Unproto& unproto, const std::string& text,
            double now_s) override;
  void heard(double now_s, std::deque<HeardLine>* lines) override;

 private:
  std::vector<HeardLine> replay_;
  std::size_t replay_next_ = 0;
  std::deque<HeardLine> repeats_;  // heard back, in time order
};

class TncEmulator {
 public:
  using ReplayLine = HeardLine;
  // Parses a replay file: monitor lines, each optionally led by "@SECONDS ";
  // lines without a time come one simulated second after the previous one
  // (the first at 1 s).  Empty lines and lines starting with "#" are skipped.
  static std::vector<ReplayLine> ParseReplay(std::string_view file_text);

  // How long after a transmission the first digipeater's repeat is heard.
  static constexpr double kDigipeatDelaySeconds = 1.5;

  TncEmulator(std::vector<ReplayLine> replay, std::ostream* transcript);
  // The same dialogue over another radio.
  TncEmulator(std::unique_ptr<TncRadio> radio, std::ostream* transcript);

  // Bytes the program wrote, at time now_s (seconds since start).
  void input(std::string_view bytes, double now_s);
  // Everything the TNC has to say up to now_s (replayed lines, echoes,
  // prompts, heard-back packets), with CR LF line ends.
  std::string output(double now_s);

  bool command_mode() const { return command_mode_; }
  std::string setting(const std::string& name) const;  // upper-case name, "" if unset
  // True once the program has set MYCALL (until then it is "N0CALL").
  bool mycall_given() const { return mycall_given_; }

 private:
  static constexpr std::size_t kMaxLine = 256;  // longest command line or packet text
  void take_command_byte(char c, double now_s);
  void take_converse_byte(char c, double now_s);
  void enter_command_mode(double now_s);
  void command(const std::string& line, double now_s);
  std::string answer(const std::string& name, const std::string& argument);
  void transmit(const std::string& text, double now_s);
  void say(const std::string& text, double at_s);  // queued in time order
  void log(double now_s, const std::string& kind, const std::string& text);
  bool monitoring() const;

  std::unique_ptr<TncRadio> radio_;
  std::deque<HeardLine> heard_;  // from the radio, not yet passed on
  std::ostream* transcript_ = nullptr;
  bool command_mode_ = false;
  bool mycall_given_ = false;
  std::string pending_;                          // bytes of the line being written
  std::map<std::string, std::string> settings_;  // by full upper-case command name
  std::deque<ReplayLine> queued_;                // output due at its time, in time order
};

}  // namespace platform
