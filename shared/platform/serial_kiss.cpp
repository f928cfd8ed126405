// "kiss:DEVICE" (a KISS modem on a serial device, at the configured baud) and
// "kiss-tcp:HOST:PORT" (one on the network, reconnecting when the link
// drops), each optionally "?tx=FILE".  The station talks to a TNC of our
// own: the emulator's command dialogue, whose radio is the KISS link.  Each
// converse line goes out as a UI frame from MYCALL to the UNPROTO
// destination and path; each UI frame heard comes in as a monitor line
// "SOURCE>DEST,DIGI1,DIGI2*:text".  Frames that are damaged, oversized, not
// UI, of another protocol or badly addressed are counted and dropped, and a
// notice says so (at most every few seconds).  FILE gets the dialogue's
// transcript, as the sim: port writes it.
//
// On a simulated clock the port keeps step with tncsim --kiss when it offers
// to (see kiss.h): each time the clock moves the simulator is told, and the
// port waits until it has sent all that was due by then.
#include <poll.h>

#include <cmath>
#include <map>
#include <thread>

#include "shared/platform/ax25.h"
#include "shared/platform/kiss.h"
#include "shared/platform/serial_kinds.h"
#include "shared/platform/serial_tnc_link.h"

namespace platform::serial {
namespace {

constexpr double kStepWait_s = 2.0;           // real seconds tncsim has to answer a step
constexpr double kOfferWait_s = 1.0;          // real seconds a simulated clock waits at open for an offer
constexpr double kDropNoticeEvery_s = 10.0;   // station seconds between notices of dropped frames
constexpr int kPollStep_ms = 5;

void WaitReadable(int fd, int ms) {
  if (fd < 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  pollfd ready{fd, POLLIN, 0};
  ::poll(&ready, 1, ms);
}

bool FrameOf(const std::string& source, const tnc::Unproto& unproto, const std::string& text, ax25::UiFrame* frame) {
  if (!ax25::ParseAddress(source, &frame->source) || !ax25::ParseAddress(unproto.destination, &frame->destination))
    return false;
  for (const std::string& call : unproto.digipeaters) {
    ax25::Address digipeater;
    if (!ax25::ParseAddress(call, &digipeater)) return false;
    frame->digipeaters.push_back(digipeater);
  }
  frame->information = text;
  return true;
}

class KissRadio final : public TncRadio {
 public:
  explicit KissRadio(SerialPort& link) : link_(link) {}

  void send(const std::string& source, const tnc::Unproto& unproto, const std::string& text,
            double now_s) override {
    ax25::UiFrame frame;
    if (!FrameOf(source, unproto, text, &frame)) return;  // the dialogue takes only AX.25 calls
    link_.write(kiss::Encode({0, kiss::Command::kData, ax25::Encode(frame)}));
  }
  void heard(double now_s, std::deque<HeardLine>* lines) override {
    while (!pending_.empty() && pending_.front().at_seconds <= now_s) {
      lines->push_back(std::move(pending_.front()));
      pending_.pop_front();
    }
  }
  void hear(std::string line, double now_s) { pending_.push_back({now_s, std::move(line)}); }

 private:
  SerialPort& link_;
  std::deque<HeardLine> pending_;
};

// What was dropped: stray bytes, and frames by their fault, told as
// "dropped so far: 26 stray bytes; frames: 2 truncated, 1 not UI".
class DropCounts {
 public:
  void stray(std::size_t n) {
    stray_bytes_ += n;
    unreported_ += n;
  }
  void frame(const std::string& fault, std::size_t n = 1) {
    if (n == 0) return;
    frames_[fault] += n;
    unreported_ += n;
  }
  // A notice of the counts when there is news, at most every few seconds.
  std::string report(double now_s) {
    if (unreported_ == 0 || (told_ && now_s - told_s_ < kDropNoticeEvery_s)) return "";
    told_ = true;
    told_s_ = now_s;
    unreported_ = 0;
    return "dropped so far: " + summary();
  }
  std::string summary() const {
    std::string text;
    if (stray_bytes_ > 0) text = std::to_string(stray_bytes_) + " stray bytes";
    if (frames_.empty()) return text.empty() ? "nothing" : text;
    text += text.empty() ? "frames: " : "; frames: ";
    bool first = true;
    for (const auto& [fault, n] : frames_) {
      text += (first ? "" : ", ") + std::to_string(n) + " " + fault;
      first = false;
    }
    return text;
  }

 private:
  std::size_t stray_bytes_ = 0;
  std::map<std::string, std::size_t> frames_;
  std::size_t unreported_ = 0;
  bool told_ = false;
  double told_s_ = 0;
};

class KissPort final : public TncLinkPort {
 public:
  KissPort(const std::string& spec, std::unique_ptr<SerialPort> link, Clock& clock, const std::string& tx_path)
      : TncLinkPort(spec, std::move(link), clock, tx_path) {
    auto radio = std::make_unique<KissRadio>(this->link());
    radio_ = radio.get();
    start(std::move(radio));
    if (clock.simulated()) wait_for_offer();
  }

  std::string describe() const override {
    return spec() + ": TNC in the program on the KISS link " + link().describe() + ", dropped so far: " +
           drops_.summary();
  }

 protected:
  void pump(double now_s) override {
    take_in(now_s);
    if (step_ == Step::kStepping && now_s > stepped_s_) keep_step(now_s);
    take_link_events("KISS ");
    if (const std::string text = drops_.report(now_s); !text.empty()) notice(spec() + ": " + text);
  }

 private:
  enum class Step { kUnknown, kStepping, kOff };

  void take_in(double now_s) {
    const std::string bytes = link().read(static_cast<int>(kLinkBufferSize));
    // The TNC is ours and keeps its set-up; the link's writes go on at once.
    // tncsim offers to keep step again on a new link.
    if (link().take_relinked()) step_ = Step::kUnknown;
    if (bytes.empty()) return;
    const kiss::Dropped before = decoder_.dropped();
    std::vector<kiss::Frame> frames;
    decoder_.feed(bytes, &frames);
    const kiss::Dropped& after = decoder_.dropped();
    drops_.stray(after.stray_bytes - before.stray_bytes);
    drops_.frame("bad escape", after.bad_escapes - before.bad_escapes);
    drops_.frame("over " + std::to_string(kiss::kMaxFrameBytes) + " bytes", after.oversized - before.oversized);
    drops_.frame("no KISS command", after.unknown - before.unknown);
    for (const kiss::Frame& frame : frames) take_frame(frame, now_s);
  }

  void take_frame(const kiss::Frame& frame, double now_s) {
    double at_s = 0;
    if (kiss::step::Is(frame, kiss::step::kOffer)) return answer_offer(now_s);
    if (kiss::step::TimeOf(frame, kiss::step::kSteppedPrefix, &at_s)) {
      if (at_s >= awaited_s_) step_answered_ = true;
      return;
    }
    if (frame.command != kiss::Command::kData) return;  // a TNC's settings are not ours to hear
    ax25::UiFrame ui;
    if (const ax25::Fault fault = ax25::Decode(frame.data, &ui); fault != ax25::Fault::kNone) {
      drops_.frame(ax25::FaultText(fault));
      return;
    }
    radio_->hear(ax25::MonitorLine(ui), now_s);
  }

  void answer_offer(double now_s) {
    if (step_ != Step::kUnknown) return;
    if (!clock().simulated()) {
      step_ = Step::kOff;
      link().write(kiss::Encode(kiss::step::Message(kiss::step::kReal)));
      return;
    }
    step_ = Step::kStepping;
    keep_step(now_s);
  }

  // Tells tncsim the time and takes what it sends until it says it is there.
  void keep_step(double now_s) {
    awaited_s_ = now_s;
    step_answered_ = false;
    link().write(kiss::Encode(kiss::step::Message(std::string(kiss::step::kStepPrefix) + kiss::step::TimeText(now_s))));
    const double give_up_s = SteadyNow() + kStepWait_s;
    for (;;) {
      take_in(now_s);
      if (step_answered_) break;
      if (SteadyNow() > give_up_s || !link().linked()) {
        step_ = Step::kOff;
        notice(spec() + ": the KISS simulator stopped keeping step with the station's clock");
        return;
      }
      WaitReadable(link().wait_fd(), kPollStep_ms);
    }
    stepped_s_ = now_s;
  }

  // A simulated clock does not move while the link comes up: a short real
  // wait lets tncsim's offer arrive before the first line is due.
  void wait_for_offer() {
    const double give_up_s = SteadyNow() + kOfferWait_s;
    while (step_ == Step::kUnknown && SteadyNow() < give_up_s) {
      take_in(clock().elapsed());
      if (step_ == Step::kUnknown) WaitReadable(link().wait_fd(), kPollStep_ms);
    }
  }

  KissRadio* radio_ = nullptr;
  kiss::Decoder decoder_;
  DropCounts drops_;
  Step step_ = Step::kUnknown;
  double stepped_s_ = -1;
  double awaited_s_ = 0;
  bool step_answered_ = false;
};

}  // namespace

std::unique_ptr<SerialPort> OpenKissPort(const std::string& spec, int baud, Clock& clock, const SerialRetry& retry,
                                         std::string* error) {
  std::string base;
  std::map<std::string, std::string> options;
  if (!SplitOptions(spec, {"tx"}, &base, &options, error)) return nullptr;
  const bool over_tcp = base.starts_with("kiss-tcp:");
  const std::string device = base.substr(over_tcp ? 9 : 5);
  if (device.empty()) {
    *error = spec + ": give kiss:DEVICE (a serial device path) or kiss-tcp:HOST:PORT";
    return nullptr;
  }
  std::unique_ptr<SerialPort> link;
  if (over_tcp)
    link = OpenTcpPort("tcp:" + device, retry, error, kLinkBufferSize);
  else if (device.find('/') != std::string::npos)
    link = OpenDevicePort(device, baud, retry, error, kLinkBufferSize);
  else
    *error = spec + ": kiss: needs a serial device path such as /dev/ttyUSB0";
  if (!link) return nullptr;
  return std::make_unique<KissPort>(spec, std::move(link), clock, options["tx"]);
}

}  // namespace platform::serial
