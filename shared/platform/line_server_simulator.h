#pragma once
// A server of monitor lines for tests and demonstrations (tncsim --lines):
// on each connection it greets with a "#" comment line, then sends the
// replay file's lines, each ended CR LF, at their times after the client's
// first line (its login), or after kLoginWait_s without one (real time: a
// line server keeps no one's clock but its own).  What the
// client sends is written to the transcript, one line each: a packet as
// "@14.0 TX N0CALL>KIVU,RELAY,WIDE:>Hi", anything else (a login, a
// keep-alive) as "@0.1 LINE user N0CALL pass -1".
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "shared/platform/tnc_emulator.h"

namespace platform {

class LineServerSimulator {
 public:
  static constexpr const char* kGreeting = "# tncsim line server\r\n";
  static constexpr double kLoginWait_s = 3.0;

  LineServerSimulator(std::vector<HeardLine> replay, std::ostream* transcript)
      : replay_(std::move(replay)), transcript_(transcript) {}

  void linked(double real_s);
  void input(std::string_view bytes, double real_s);
  std::string output(double real_s);

 private:
  void log(const std::string& line, double real_s);
  void start(double real_s);

  std::vector<HeardLine> replay_;
  std::size_t next_ = 0;
  std::ostream* transcript_ = nullptr;
  bool linked_ = false;
  double linked_s_ = 0;
  bool replaying_ = false;
  double replay_s_ = 0;  // real time at replay time 0
  std::string greeting_;  // due at once after a connection
  std::string partial_;
};

}  // namespace platform
