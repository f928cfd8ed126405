#include "kivu/station/tnc_lines.h"

#include <algorithm>
#include <utility>

#include "kivu/station/error_handler.h"
#include "kivu/station/gps_input.h"
#include "kivu/model/station.h"
#include "kivu/station/station_ports.h"
#include "kivu/station/decode_line.h"
#include "kivu/station/tnc_pause.h"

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

// A line ends at a carriage return or a line feed (TNCs that print LF
// alone); the line feed of a CR LF pair, met at the front of the pending
// text, ends nothing.  A line feed inside a packet thus never reaches a
// stored record, where it would split the backup file's lines.
std::size_t LineEnd(const std::string& pending) { return pending.find_first_of("\r\n"); }

void DropLeadingLineFeeds(std::string& pending) { pending.erase(0, pending.find_first_not_of('\n')); }

// The rest of an over-long line, up to and including its line end, is
// thrown away; true once its end has come.
bool DropLongLineRest(LinkState& link) {
  const std::size_t end = LineEnd(link.RxPending);
  if (end == std::string::npos) {
    link.RxPending.clear();
    return false;
  }
  link.RxPending.erase(0, end + 1);
  link.RxDroppingLongLine = false;
  return true;
}

// Takes the first whole line out of RxPending into RxLine.  A line that has
// grown past the longest line (counting what time-outs delivered of it
// already) is delivered cut at that length, and the rest of it is dropped,
// so that the line after it starts clean.
bool TakePendingLine(LinkState& link) {
  if (link.RxDroppingLongLine && !DropLongLineRest(link)) return false;
  DropLeadingLineFeeds(link.RxPending);
  const std::size_t end = LineEnd(link.RxPending);
  const std::size_t room = kMaxTncLineChars - std::min(link.RxPartialChars, kMaxTncLineChars);
  const bool too_long = end == std::string::npos ? link.RxPending.size() > room : end > room;
  if (too_long) {
    link.RxLine = link.RxPending.substr(0, room);
    link.RxPending.erase(0, room);
    link.RxPartialChars = 0;
    link.RxDroppingLongLine = true;
    DropLongLineRest(link);
    return true;
  }
  if (end == std::string::npos) return false;
  link.RxLine = link.RxPending.substr(0, end);
  link.RxPending.erase(0, end + 1);
  link.RxPartialChars = 0;
  return true;
}

// At a time-out the unfinished line is delivered as it stands; its rest,
// when it comes, still counts towards the longest line.
void TakeAllPending(LinkState& link) {
  link.RxPartialChars += link.RxPending.size();
  link.RxLine = std::exchange(link.RxPending, {});
}

void DiscardAuxInput(Station& st) {
  platform::SerialPort* aux = AuxPort(st);
  if (!aux) return;
  std::string discarded;
  TakeWaiting(st, *aux, &discarded);
}

bool GpsSharesTncPort(const Station& st) { return st.settings.GpsOnTnc || st.settings.HspMode; }

// One line of the pass: to the SATS page, or kept, counted and decoded.
void HandleLine(Station& st, const std::string& line) {
  if (st.screen.CurrentPage == Page::kSatellites && GpsSharesTncPort(st)) {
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
  const std::size_t start = link.RxPending.find_first_not_of('\n');
  if (start == std::string::npos) return false;
  return link.RxPending.find_first_of("\r\n", start) != std::string::npos ||
         link.RxPending.size() - start > kMaxTncLineChars;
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
    if (TakePendingLine(link)) break;  // a whole line first, even at the time-out
    if (st.platform.clock.elapsed() - start_s > timeout_s) {
      TakeAllPending(link);
      break;
    }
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

void ForgetPendingLine(LinkState& link) {
  link.RxPending.clear();
  link.RxDroppingLongLine = false;
  link.RxPartialChars = 0;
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
    if (st.settings.AuxWx != WxUnit::kNone) DiscardAuxInput(st);
    ReadTncLine(st, kTncLineWaitSeconds);
    st.periodic.LastTncLineTime = st.platform.clock.timer();
    if (st.link.RxLine.empty()) continue;  // only line ends came: nothing was heard
    HandleLineAndFollowUps(st, st.link.RxLine);
  }
}

}  // namespace kivu
