/*
 * Serves replay lines over a text link: linked() prepares the greeting, input() splits the
 * client's bytes into lines and logs them, and output() returns what is due, with the replay clock
 * started by the first client line or by the login wait running out.
 */
#include "shared/platform/line_server_simulator.h"

#include "shared/platform/ax25.h"

namespace platform {
namespace {

constexpr std::size_t kMaxLine = 4096;  // longer client lines are cut for the transcript

}  // namespace

void LineServerSimulator::linked(double real_s) {
  linked_ = true;
  linked_s_ = real_s;
  greeting_ = kGreeting;
  partial_.clear();
}

void LineServerSimulator::input(std::string_view bytes, double real_s) {
  for (const char c : bytes) {
    if (c != '\r' && c != '\n') {
      if (partial_.size() < kMaxLine) partial_.push_back(c);
      continue;
    }
    // The LF of a CR LF pair finds partial_ empty, so it does not count as a second line.
    if (partial_.empty()) continue;
    log(partial_, real_s);
    partial_.clear();
    if (!replaying_) start(real_s);
  }
}

std::string LineServerSimulator::output(double real_s) {
  std::string out;
  out.swap(greeting_);
  if (linked_ && !replaying_ && real_s - linked_s_ >= kLoginWait_s) start(real_s);
  // Stops at the first line not yet due, so replay_ has to be in time order.
  while (replaying_ && next_ < replay_.size() && replay_[next_].at_seconds <= real_s - replay_s_)
    out += replay_[next_++].text + "\r\n";
  return out;
}

void LineServerSimulator::start(double real_s) {
  replaying_ = true;
  replay_s_ = real_s;
}

void LineServerSimulator::log(const std::string& line, double real_s) {
  if (!transcript_) return;
  ax25::UiFrame packet;
  *transcript_ << tnc::TranscriptStamp(real_s - linked_s_) << (ax25::ParseMonitorLine(line, &packet) ? " TX " : " LINE ") << line << '\n';
  transcript_->flush();
}

}  // namespace platform
