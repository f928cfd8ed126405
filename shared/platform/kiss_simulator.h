#pragma once
// A KISS TNC for tests and demonstrations (tncsim --kiss): it replays the
// monitor lines of a replay file as UI frames at their times, takes the
// host's frames as transmitted packets (written to the transcript as the
// emulator writes them, "@14.0 TX N0CALL>KIVU,RELAY,WIDE:>Hi") and hears each
// back through its first digipeater as the emulator does.  Replay lines that
// are no AX.25 frame (a port prefix, a call of seven letters) are skipped,
// each told once on the notes stream.
//
// Time: until the host answers its offer to keep step (kiss.h) nothing is
// replayed; a host on a simulated clock is then followed step by step, any
// other host gets real time from its answer (or, when it never answers,
// from a few seconds after the link came up).
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "shared/platform/kiss.h"
#include "shared/platform/tnc_emulator.h"

namespace platform {

class KissSimulator {
 public:
  static constexpr double kOfferEvery_s = 1.0;
  static constexpr double kAnswerWait_s = 3.0;

  KissSimulator(std::vector<HeardLine> replay, std::ostream* transcript, std::ostream* notes);

  // A host has come onto the link (a client connected, the pty was made);
  // real_s is the simulator's own time in seconds.
  void linked(double real_s);
  void input(std::string_view bytes, double real_s);
  // The bytes to send the host by real_s.
  std::string output(double real_s);

  // The simulator's time now: the host's, or real time since the start.
  double time(double real_s) const;
  bool following() const { return time_ == Time::kFollow; }

 private:
  enum class Time { kWaiting, kReal, kFollow };
  void take_frame(const kiss::Frame& frame, double real_s);
  void take_packet(const std::string& data, double now_s);
  void send_due(double now_s);
  void start_real(double real_s);
  void note(const std::string& text);

  ReplayRadio radio_;
  kiss::Decoder decoder_;
  std::ostream* transcript_ = nullptr;
  std::ostream* notes_ = nullptr;
  Time time_ = Time::kWaiting;
  bool ever_linked_ = false;
  bool answered_ = false;
  double base_s_ = 0;     // real time at replay time 0
  double host_s_ = 0;     // the host's last step
  double linked_s_ = 0;
  double next_offer_s_ = 0;
  std::string out_;
};

}  // namespace platform
