/*
 * Plays a TNC on a KISS link for a caller that passes in real time: linked() on a connection,
 * input() for bytes from the host, output() for bytes to it. Step answers and replayed frames
 * gather in out_ in the order they arise, and output() hands them over and empties it. time_
 * decides which clock the replay runs on: none while waiting, real time since base_s_, or the last
 * step the host sent.
 */
#include "shared/platform/kiss_simulator.h"

#include "shared/platform/ax25.h"

namespace platform {
namespace {

std::string Frame(const ax25::UiFrame& frame) {
  return kiss::Encode({0, kiss::Command::kData, ax25::Encode(frame)});
}

}  // namespace

KissSimulator::KissSimulator(std::vector<HeardLine> replay, std::ostream* transcript, std::ostream* notes)
    : radio_(std::move(replay)), transcript_(transcript), notes_(notes) {}

// A replay already on real time runs on over a new link with base_s_ unchanged, though the offer
// to keep step is made again.
void KissSimulator::linked(double real_s) {
  ever_linked_ = true;
  linked_s_ = real_s;
  next_offer_s_ = real_s;
  answered_ = false;
  if (time_ == Time::kFollow) time_ = Time::kWaiting;  // a new host may keep other time
}

double KissSimulator::time(double real_s) const {
  if (time_ == Time::kFollow) return host_s_;
  if (time_ == Time::kReal) return real_s - base_s_;
  return 0;
}

void KissSimulator::input(std::string_view bytes, double real_s) {
  std::vector<kiss::Frame> frames;
  const kiss::Dropped before = decoder_.dropped();
  decoder_.feed(bytes, &frames);
  // Comparing the counts gives one note per call, however many frames or stray bytes were dropped
  // in it.
  if (!(decoder_.dropped() == before)) note("dropped damaged KISS input from the host");
  for (const kiss::Frame& frame : frames) take_frame(frame, real_s);
}

std::string KissSimulator::output(double real_s) {
  if (!ever_linked_) return "";
  if (!answered_ && real_s >= next_offer_s_) {
    out_ += kiss::Encode(kiss::step::Message(kiss::step::kOffer));
    next_offer_s_ = real_s + kOfferEvery_s;
  }
  // With a link made at 10.0 and no answer, the first call from 13.0 on starts real time. If that
  // call comes at 13.0, base_s_ is 13.0 and a call at 15.0 sends what is due by replay time 2.0.
  if (time_ == Time::kWaiting && !answered_ && real_s - linked_s_ >= kAnswerWait_s) start_real(real_s);
  // When following, the replay is not advanced here but in take_frame(), as each step arrives.
  if (time_ == Time::kReal) send_due(time(real_s));
  std::string out;
  out.swap(out_);
  return out;
}

void KissSimulator::take_frame(const kiss::Frame& frame, double real_s) {
  double step_s = 0;
  if (kiss::step::TimeOf(frame, kiss::step::kStepPrefix, &step_s)) {
    answered_ = true;
    time_ = Time::kFollow;
    host_s_ = step_s;
    // The due frames must enter out_ before the STEPPED answer, because the host takes that answer
    // to mean it has them all.
    send_due(host_s_);
    out_ += kiss::Encode(kiss::step::Message(std::string(kiss::step::kSteppedPrefix) + kiss::step::TimeText(step_s)));
    return;
  }
  if (kiss::step::Is(frame, kiss::step::kReal)) {
    answered_ = true;
    // A repeated REAL must not move base_s_, or replay time would fall back to 0.
    if (time_ != Time::kReal) start_real(real_s);
    return;
  }
  if (frame.command != kiss::Command::kData) return;  // TXDELAY and the like: nothing to emulate
  if (time_ == Time::kWaiting) start_real(real_s);    // a host that does not know the offer
  take_packet(frame.data, time(real_s));
}

// A transmitted packet: written down, and heard back through the first
// digipeater when it has not repeated it yet.
void KissSimulator::take_packet(const std::string& data, double now_s) {
  ax25::UiFrame frame;
  if (const ax25::Fault fault = ax25::Decode(data, &frame); fault != ax25::Fault::kNone) {
    note(std::string("dropped a frame from the host: ") + ax25::FaultText(fault));
    return;
  }
  if (transcript_) {
    *transcript_ << tnc::TranscriptStamp(now_s) << " TX " << ax25::MonitorLine(frame) << '\n';
    transcript_->flush();
  }
  if (frame.digipeaters.empty() || frame.digipeaters[0].repeated) return;
  tnc::Unproto unproto{ax25::AddressText(frame.destination), {}};
  for (const ax25::Address& digipeater : frame.digipeaters) unproto.digipeaters.push_back(ax25::AddressText(digipeater));
  radio_.send(ax25::AddressText(frame.source), unproto, frame.information, now_s);
}

void KissSimulator::send_due(double now_s) {
  std::deque<HeardLine> lines;
  radio_.heard(now_s, &lines);
  for (const HeardLine& line : lines) {
    ax25::UiFrame frame;
    if (ax25::ParseMonitorLine(line.text, &frame))
      out_ += Frame(frame);
    else
      note("not an AX.25 frame, skipped: " + line.text);
  }
}

void KissSimulator::start_real(double real_s) {
  time_ = Time::kReal;
  base_s_ = real_s;
}

// Replayed text may hold any byte; a terminal gets it printable.
void KissSimulator::note(const std::string& text) {
  if (!notes_) return;
  std::string shown = text;
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < ' ' || c == 127) c = '.';
  *notes_ << "tncsim: " << shown << '\n';
}

}  // namespace platform
