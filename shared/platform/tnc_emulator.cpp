/*
 * Emulates a TNC on the caller's clock: input() takes typed bytes and output() returns whatever is
 * due by the given time. In command mode the bytes form edited, echoed lines that change or show
 * settings; in converse mode they form packets for the radio. Echoes and replies go through say()
 * into queued_, received lines into heard_, and output() merges the two by time. Both modes gather
 * bytes in pending_, which is empty after each change of mode. ReplayRadio supplies the received
 * lines from a replay and from simulated repeats of sent packets.
 */
#include "shared/platform/tnc_emulator.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "shared/platform/tnc_commands.h"

namespace platform {
namespace {

constexpr char kCtrlC = 3;
constexpr char kBackspace = 8;
constexpr char kDelete = 127;
constexpr std::size_t kMaxRememberedCommands = 256;  // generic settings kept
constexpr const char* kLineEnd = "\r\n";
constexpr const char* kPrompt = "cmd:\r\n";

// "@12.5 " at the start of a replay line: the time and the text after it.
bool SplitReplayTime(std::string_view line, double* at_s, std::string_view* text) {
  const std::size_t blank = line.find(' ');
  if (line.size() < 3 || line[0] != '@' || blank == std::string_view::npos || blank < 2) return false;
  const std::string_view number = line.substr(1, blank - 1);
  // Keeps out signs, exponents, "inf" and "nan", which from_chars would accept. A second point, as
  // in "1.2.3", stops from_chars early and fails the end test.
  if (number.find_first_not_of("0123456789.") != std::string_view::npos) return false;
  double value = 0;
  const auto [end, status] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (status != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return false;
  *at_s = value;
  *text = line.substr(blank + 1);
  return true;
}

}  // namespace

std::vector<TncEmulator::ReplayLine> TncEmulator::ParseReplay(std::string_view file_text) {
  std::vector<ReplayLine> lines;
  double previous_s = 0;
  while (!file_text.empty()) {
    const std::size_t end = std::min(file_text.find('\n'), file_text.size());
    std::string_view line = file_text.substr(0, end);
    // The last line may lack a newline; min keeps the removal within the text.
    file_text.remove_prefix(std::min(end + 1, file_text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    double at_s = previous_s + 1;
    std::string_view text = line;
    // The result can be ignored: on failure at_s and text keep the defaults set above, and the
    // line is replayed whole.
    SplitReplayTime(line, &at_s, &text);
    lines.push_back({at_s, std::string(text)});
    previous_s = at_s;
  }
  return lines;
}

void ReplayRadio::send(const std::string& source, const tnc::Unproto& unproto, const std::string& text,
                       double now_s) {
  // With no digipeater in the path nobody repeats the packet, so nothing is heard back.
  if (unproto.digipeaters.empty()) return;
  // The 1 puts the "*" after the first digipeater, so only that hop is simulated. The delay is
  // constant, so repeats_ stays sorted as long as now_s never goes backwards.
  repeats_.push_back({now_s + TncEmulator::kDigipeatDelaySeconds, tnc::MonitorLine(source, unproto, 1, text)});
}

// Replay lines and repeats by time, a replay line first at the same time.
void ReplayRadio::heard(double now_s, std::deque<HeardLine>* lines) {
  for (;;) {
    // Only the next replay line is looked at, so a line with a later time also holds back the
    // lines after it.
    const bool replay_due = replay_next_ < replay_.size() && replay_[replay_next_].at_seconds <= now_s;
    const bool repeat_due = !repeats_.empty() && repeats_.front().at_seconds <= now_s;
    if (!replay_due && !repeat_due) return;
    if (replay_due && (!repeat_due || replay_[replay_next_].at_seconds <= repeats_.front().at_seconds)) {
      lines->push_back(replay_[replay_next_++]);
    } else {
      lines->push_back(std::move(repeats_.front()));
      repeats_.pop_front();
    }
  }
}

TncEmulator::TncEmulator(std::vector<ReplayLine> replay, std::ostream* transcript)
    : TncEmulator(std::make_unique<ReplayRadio>(std::move(replay)), transcript) {}

TncEmulator::TncEmulator(std::unique_ptr<TncRadio> radio, std::ostream* transcript)
    : radio_(std::move(radio)), transcript_(transcript) {
  // UNPROTO has to start with a value that parses, since transmit() does not check it. Names not
  // set here, such as BTEXT, show nothing until given a value.
  settings_["MYCALL"] = "N0CALL";
  settings_["UNPROTO"] = "CQ";
  settings_["MONITOR"] = "ON";
  settings_["ECHO"] = "OFF";
  settings_["BEACON"] = "EVERY 0";
}

void TncEmulator::input(std::string_view bytes, double now_s) {
  // The mode is tested for each byte because one write may change it: in "conv\rhello\r" the first
  // line is a command and the second a packet. Ctrl-C is tested first, so it works in both modes
  // and never enters a packet.
  for (char c : bytes) {
    if (c == kCtrlC)
      enter_command_mode(now_s);
    else if (command_mode_)
      take_command_byte(c, now_s);
    else
      take_converse_byte(c, now_s);
  }
}

std::string TncEmulator::output(double now_s) {
  std::string out;
  radio_->heard(now_s, &heard_);
  for (;;) {
    const bool heard_due = !heard_.empty() && heard_.front().at_seconds <= now_s;
    const bool queued_due = !queued_.empty() && queued_.front().at_seconds <= now_s;
    if (!heard_due && !queued_due) break;
    if (heard_due && (!queued_due || heard_.front().at_seconds <= queued_.front().at_seconds)) {
      // Lines heard while MONITOR is OFF are dropped and do not appear when it is turned on again.
      if (monitoring()) out += heard_.front().text + kLineEnd;
      heard_.pop_front();
    } else {
      out += queued_.front().text;
      queued_.pop_front();
    }
  }
  return out;
}

std::string TncEmulator::setting(const std::string& name) const {
  // Takes abbreviations too, as typed commands do; an unknown name and an empty value both give
  // "".
  const auto found = settings_.find(tnc::CommandName(name));
  return found == settings_.end() ? "" : found->second;
}

void TncEmulator::enter_command_mode(double now_s) {
  // A half-typed command line is abandoned on a fresh line; half-typed
  // converse text is never sent.
  if (command_mode_ && !pending_.empty()) say(kLineEnd, now_s);
  pending_.clear();
  command_mode_ = true;
  say(kPrompt, now_s);
}

void TncEmulator::take_command_byte(char c, double now_s) {
  if (c == '\r') {
    say(kLineEnd, now_s);
    const std::string line = pending_;
    pending_.clear();
    command(line, now_s);
  } else if (c == kBackspace || c == kDelete) {
    // With nothing typed there is nothing to rub out, and the echo would eat into earlier output.
    if (pending_.empty()) return;
    pending_.pop_back();
    say("\b \b", now_s);
  } else if (static_cast<unsigned char>(c) >= ' ' && pending_.size() < kMaxLine) {
    // A byte past kMaxLine is neither stored nor echoed, so the screen matches what the command
    // will contain.
    pending_ += c;
    say(std::string(1, c), now_s);
  }
}

// Converse text is passed on as it is (packet formats use control
// characters); only CR ends a packet, and a line feed is dropped.
void TncEmulator::take_converse_byte(char c, double now_s) {
  const bool echo = settings_["ECHO"] == "ON";
  if (c == '\n') return;
  if (c == '\r') {
    if (echo) say(kLineEnd, now_s);
    // A CR on its own sends no empty packet.
    if (!pending_.empty()) transmit(pending_, now_s);
    pending_.clear();
    return;
  }
  if (echo) say(std::string(1, c), now_s);
  pending_ += c;
  if (pending_.size() >= kMaxLine) {  // a full packet goes out at once
    transmit(pending_, now_s);
    pending_.clear();
  }
}

void TncEmulator::command(const std::string& line, double now_s) {
  log(now_s, "CMD", line);
  const tnc::CommandLine parsed = tnc::SplitCommand(line);
  if (parsed.name.empty()) {
    say(kPrompt, now_s);
    return;
  }
  if (parsed.name == "CONVERSE") {
    // No prompt follows: from the next byte on, input is packet text. An argument after CONVERSE
    // is ignored.
    command_mode_ = false;
    return;
  }
  const std::string reply = answer(parsed.name, parsed.argument);
  if (!reply.empty()) say(reply + kLineEnd, now_s);
  say(kPrompt, now_s);
}

// Sets or shows one setting; the reply line, "" for none.
std::string TncEmulator::answer(const std::string& name, const std::string& argument) {
  const auto shown = [&] {
    const std::string& value = settings_[name];
    return value.empty() ? name : name + " " + value;
  };
  // count comes first because shown() uses operator[], which would add an entry for an unknown
  // name. Such a name gets a bare prompt.
  if (argument.empty()) return settings_.count(name) ? shown() : "";
  std::string value;
  if (!tnc::CheckValue(name, argument, &value)) return "?bad " + argument;
  // At the limit a new name is silently not kept, while names already present can still be
  // changed. This bounds the map, since CheckValue accepts unknown names.
  if (settings_.count(name) || settings_.size() < kMaxRememberedCommands) settings_[name] = value;
  if (name == "MYCALL") mycall_given_ = true;
  return "";
}

void TncEmulator::transmit(const std::string& text, double now_s) {
  tnc::Unproto unproto;
  // The stored text is either the initial "CQ" or came from UnprotoText after a good parse, so the
  // result needs no test.
  tnc::ParseUnproto(settings_["UNPROTO"], &unproto);
  const std::string& source = settings_["MYCALL"];
  log(now_s, "TX", tnc::MonitorLine(source, unproto, 0, text));
  radio_->send(source, unproto, text, now_s);
}

void TncEmulator::say(const std::string& text, double at_s) {
  const auto later = [](double at, const ReplayLine& item) { return at < item.at_seconds; };
  // upper_bound finds the place after all items of the same or an earlier time, which keeps
  // queued_ sorted and equal times in order of arrival.
  const auto place = std::upper_bound(queued_.begin(), queued_.end(), at_s, later);
  // Exact comparison works because one input() call passes the same now_s throughout. Typing "u"
  // and CR in one write at 5.0 s gives a single item: the echo, the line end, "UNPROTO CQ" and the
  // prompt.
  if (place != queued_.begin() && std::prev(place)->at_seconds == at_s) {
    std::prev(place)->text += text;  // keeps echoes of one write together
    return;
  }
  queued_.insert(place, ReplayLine{at_s, text});
}

void TncEmulator::log(double now_s, const std::string& kind, const std::string& text) {
  if (!transcript_) return;
  *transcript_ << tnc::TranscriptStamp(now_s) << ' ' << kind << ' ' << text << '\n';
  // Flushed line by line, so that a reader following the transcript sees each entry at once.
  transcript_->flush();
}

bool TncEmulator::monitoring() const {
  // find is used because operator[] cannot be called in a const method; a missing entry counts as
  // on.
  const auto found = settings_.find("MONITOR");
  return found == settings_.end() || found->second != "OFF";
}

}  // namespace platform
