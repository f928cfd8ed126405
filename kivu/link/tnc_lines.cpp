#include "kivu/link/tnc_lines.h"

#include <utility>

#include "kivu/core/error_handler.h"
#include "kivu/core/not_yet_built.h"
#include "kivu/core/station.h"
#include "kivu/core/station_ports.h"
#include "kivu/link/decode_line.h"
#include "kivu/link/tnc_pause.h"

namespace kivu {
namespace {

constexpr char kStx = 2;
constexpr float kFlushPauseSeconds = 0.02f;
// The step of the wait for more input: well inside one clock tick.
constexpr double kPollStepSeconds = 0.01;
// A decoder that keeps handing lines back cannot hold the receive pass.
constexpr int kMaxFollowUps = 16;

// Moves everything waiting on the port to the end of text; a port failure
// (a receive-buffer overflow) goes to the error handler.
void TakeWaiting(Station& st, platform::SerialPort& port, std::string* text) {
  const int count = port.waiting();
  if (count > 0) *text += port.read(count);
  if (const int error = port.take_error()) OnError(st, error);
}

// Takes the first whole line out of RxPending into RxLine; a text without a
// carriage return that has grown past the longest line counts as whole.
bool TakePendingLine(LinkState& link) {
  const std::size_t cr = link.RxPending.find('\r');
  const bool too_long = cr == std::string::npos ? link.RxPending.size() > kMaxTncLineChars
                                                : cr > kMaxTncLineChars;
  if (too_long) {
    link.RxLine = link.RxPending.substr(0, kMaxTncLineChars);
    link.RxPending.erase(0, kMaxTncLineChars);
    return true;
  }
  if (cr == std::string::npos) return false;
  link.RxLine = link.RxPending.substr(0, cr);
  link.RxPending.erase(0, cr + 1);
  return true;
}

void TakeAllPending(LinkState& link) { link.RxLine = std::exchange(link.RxPending, {}); }

void DiscardAuxInput(Station& st) {
  platform::SerialPort* aux = AuxPort(st);
  if (!aux) return;
  std::string discarded;
  TakeWaiting(st, *aux, &discarded);
}

bool GpsSharesTncPort(const Station& st) { return st.settings.GpsOnTnc != 0 || st.settings.HspMode != 0; }

// One line of the pass: to the SATS page, or kept, counted and decoded.
void HandleLine(Station& st, const std::string& line) {
  if (st.screen.CurrentPage == "SATS" && GpsSharesTncPort(st)) {
    SatsPageLine(st, line);
    return;
  }
  if (line.size() > 2) {
    st.link.RawRing[static_cast<std::size_t>(st.link.RawNext)] = line;
    st.link.RawNext = (st.link.RawNext + 1) % static_cast<int>(kRawRingSlots);
  }
  ++st.periodic.ChannelLines;
  DecodeLine(st, line);
}

// The line and every follow-up line the decoder hands back.
void HandleLineAndFollowUps(Station& st, std::string line) {
  st.link.FollowUpLine.clear();
  for (int follow_ups = 0; follow_ups <= kMaxFollowUps; ++follow_ups) {
    HandleLine(st, line);
    if (st.link.FollowUpLine.empty()) return;
    line = std::exchange(st.link.FollowUpLine, {});
  }
  st.link.FollowUpLine.clear();
}

bool HasWholeLine(const LinkState& link) {
  return link.RxPending.find('\r') != std::string::npos || link.RxPending.size() > kMaxTncLineChars;
}

}  // namespace

std::string StripLeadingControls(const std::string& line) {
  std::size_t first = 0;
  while (first < line.size()) {
    const auto c = static_cast<unsigned char>(line[first]);
    if (c >= ' ' || c == kStx) break;
    ++first;
  }
  return line.substr(first);
}

void ReadTncLine(Station& st, float timeout_s) {
  LinkState& link = st.link;
  platform::SerialPort* port = TncPort(st);
  const double start_s = st.platform.clock.elapsed();
  for (;;) {
    if (st.platform.clock.elapsed() - start_s > timeout_s) {
      TakeAllPending(link);
      break;
    }
    if (TakePendingLine(link)) break;
    if (!port) {  // nothing more can come
      TakeAllPending(link);
      break;
    }
    if (port->waiting() > 0) {
      TakeWaiting(st, *port, &link.RxPending);
    } else {
      st.platform.sleep(kPollStepSeconds);
    }
  }
  link.RxLine = StripLeadingControls(link.RxLine);
}

void FlushTnc(Station& st) {
  TncPause(st, kFlushPauseSeconds);
  platform::SerialPort* port = TncPort(st);
  if (!port) return;
  std::string discarded;
  TakeWaiting(st, *port, &discarded);
}

void ReceiveTncLines(Station& st) {
  platform::SerialPort* port = TncPort(st);
  if (!port) return;
  while (port->waiting() > 0 || HasWholeLine(st.link)) {
    if (st.settings.AuxWx != 0) DiscardAuxInput(st);
    ReadTncLine(st, kTncLineWaitSeconds);
    st.periodic.LastTncLineTime = st.platform.clock.timer();
    if (st.link.RxLine.empty()) continue;  // only line ends came: nothing was heard
    HandleLineAndFollowUps(st, st.link.RxLine);
  }
}

}  // namespace kivu
