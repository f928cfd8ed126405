/*
 * Parses and checks the text of TNC commands and formats packets for display, keeping no state
 * between calls. A typed line goes through SplitCommand, which trims it and resolves the
 * abbreviation, and its argument then goes to CheckValue, which picks the rule by full command
 * name and yields the normalised value to store. ValidCall is the common base of the call, alias
 * and path rules. It takes upper case only, so the callers here fold case first.
 */
#include "shared/platform/tnc_commands.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "shared/text/basic.h"

namespace platform::tnc {
namespace {

struct Command {
  const char* name;
  std::size_t shortest;  // the fewest letters that still name it
};

// Checked in order; the first whose name starts with the typed word and that
// has at least `shortest` letters typed wins.
constexpr Command kCommands[] = {
    {"MYCALL", 2}, {"MYALIAS", 3}, {"MONITOR", 1},  {"UNPROTO", 1},
    {"BTEXT", 2},  {"BEACON", 1},  {"CONVERSE", 4}, {"ECHO", 1},
};
constexpr std::size_t kMaxDigipeaters = 8;
constexpr int kMaxSsid = 15;

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
    // At the last word find gives npos; min turns that into the end of the text, which also ends
    // the loop.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

bool OnOff(std::string_view argument, std::string* value) {
  const std::string word = textutil::Ucase(argument);
  if (word != "ON" && word != "OFF") return false;
  *value = word;
  return true;
}

// "E 120", "EVERY 120", "A 5", "AFTER 5": beacon every (or once after) n × 10 s.
bool BeaconValue(std::string_view argument, std::string* value) {
  const std::vector<std::string> words = Words(textutil::Ucase(argument));
  // Three digits at most keep stoi within range, so it cannot throw; the limit of 255 is tested
  // afterwards.
  if (words.size() != 2 || words[1].size() > 3) return false;
  if (words[1].find_first_not_of("0123456789") != std::string::npos) return false;
  const int count = std::stoi(words[1]);
  if (count > 255) return false;
  // Any leading part of the word will do, so "E", "EV" and "EVERY" all match. Words yields no
  // empty word, which would match as well.
  if (std::string("EVERY").starts_with(words[0]))
    *value = "EVERY " + std::to_string(count);
  else if (std::string("AFTER").starts_with(words[0]))
    *value = "AFTER " + std::to_string(count);
  else
    return false;
  return true;
}

// An alias, or the "ECHO/RELAY" pair of a dual-band TNC.
bool AliasValue(std::string_view argument, std::string* value) {
  const std::string alias = textutil::Ucase(argument);
  // Running up to and including size() lets an empty last part be seen, so "ECHO/" and "" fail in
  // ValidCall. For "ECHO/RELAY" the parts start at 0 and 5; at then becomes 11, past the size of
  // 10, and the loop ends.
  for (std::size_t at = 0; at <= alias.size();) {
    const std::size_t slash = std::min(alias.find('/', at), alias.size());
    if (!ValidCall(std::string_view(alias).substr(at, slash - at))) return false;
    at = slash + 1;
  }
  *value = alias;
  return true;
}

}  // namespace

std::string CommandName(std::string_view word) {
  const std::string typed = textutil::Ucase(word);
  if (typed == "K") return "CONVERSE";
  // "B" is too short for BTEXT and so finds BEACON, while "BT" finds BTEXT. "MY" gives MYCALL,
  // "MYA" gives MYALIAS, and "M" falls through to MONITOR. An empty word matches nothing and comes
  // back empty.
  for (const Command& command : kCommands) {
    if (typed.size() >= command.shortest && std::string_view(command.name).starts_with(typed))
      return command.name;
  }
  return typed;
}

CommandLine SplitCommand(std::string_view line) {
  line = Trim(line);
  // Without min, a line of one word would leave blank at npos, and the second substr would throw.
  const std::size_t blank = std::min(line.find_first_of(" \t"), line.size());
  return {CommandName(line.substr(0, blank)), std::string(Trim(line.substr(blank)))};
}

// Use *value only when the result is true: for MYCALL it is written before the check.
bool CheckValue(const std::string& name, std::string_view argument, std::string* value) {
  if (name == "MYCALL") {
    *value = textutil::Ucase(argument);
    return ValidCall(*value);
  }
  if (name == "MYALIAS") return AliasValue(argument, value);
  if (name == "UNPROTO") {
    Unproto unproto;
    if (!ParseUnproto(argument, &unproto)) return false;
    *value = UnprotoText(unproto);
    return true;
  }
  if (name == "BEACON") return BeaconValue(argument, value);
  if (name == "MONITOR" || name == "ECHO") return OnOff(argument, value);
  // The remaining names refuse nothing. "on" becomes "ON" even for BTEXT; other text keeps its
  // letter case.
  if (!OnOff(argument, value)) *value = std::string(argument);  // remembered as typed
  return true;
}

bool ValidCall(std::string_view call) {
  const std::size_t dash = std::min(call.find('-'), call.size());
  const std::string_view base = call.substr(0, dash);
  if (base.empty() || base.size() > 6) return false;
  for (char c : base)
    if (!std::isupper(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)))
      return false;
  if (dash == call.size()) return true;
  const std::string_view ssid = call.substr(dash + 1);
  // Two digits at most keep stoi safe. "07" passes as 7, while "16" has the right form and fails
  // the range test below.
  if (ssid.empty() || ssid.size() > 2 || ssid.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  return std::stoi(std::string(ssid)) <= kMaxSsid;
}

bool ParseUnproto(std::string_view text, Unproto* unproto) {
  std::string spaced = textutil::Ucase(text);
  // With commas turned into blanks, "KIVU,RELAY" and "KIVU RELAY" parse alike, and VIA is
  // optional. "KIVU V RELAY,WIDE" gives four words with the digipeaters starting at index 2.
  std::replace(spaced.begin(), spaced.end(), ',', ' ');
  std::replace(spaced.begin(), spaced.end(), '\t', ' ');
  std::vector<std::string> words = Words(spaced);
  if (words.empty()) return false;
  std::size_t first_digi = 1;
  if (words.size() > 1 && (words[1] == "VIA" || words[1] == "V")) first_digi = 2;
  // first_digi is 2 only when there are at least two words, so the subtraction cannot wrap. "KIVU
  // VIA" leaves 0 digipeaters and is accepted as having no path.
  if (words.size() - first_digi > kMaxDigipeaters) return false;
  // Built apart and copied out at the end, so a failed parse leaves *unproto untouched.
  Unproto parsed{words[0], {}};
  if (!ValidCall(parsed.destination)) return false;
  for (std::size_t i = first_digi; i < words.size(); ++i) {
    if (!ValidCall(words[i])) return false;
    parsed.digipeaters.push_back(words[i]);
  }
  *unproto = parsed;
  return true;
}

std::string UnprotoText(const Unproto& unproto) {
  std::string text = unproto.destination;
  for (std::size_t i = 0; i < unproto.digipeaters.size(); ++i)
    text += (i == 0 ? " VIA " : ",") + unproto.digipeaters[i];
  return text;
}

std::string MonitorLine(const std::string& source, const Unproto& unproto, std::size_t repeated,
                        const std::string& text) {
  std::string line = source + ">" + unproto.destination;
  for (std::size_t i = 0; i < unproto.digipeaters.size(); ++i) {
    line += "," + unproto.digipeaters[i];
    // i + 1 is at least 1, so a repeated of 0 marks nothing, as does one larger than the path.
    if (i + 1 == repeated) line += "*";
  }
  return line + ":" + text;
}

std::string TranscriptStamp(double now_s) {
  char text[40];
  // snprintf cuts the text to fit, so a huge time cannot overrun the buffer.
  std::snprintf(text, sizeof text, "@%.1f", now_s);
  return text;
}

}  // namespace platform::tnc
