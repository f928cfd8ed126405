#pragma once
// The words of the TNC emulator's command language: command names with their
// abbreviations, call signs, the UNPROTO destination and path, and the
// monitor form of a packet.  Pure functions, so that each rule is tested alone.
#include <string>
#include <string_view>
#include <vector>

namespace platform::tnc {

// The full name of a typed command word, case-blind, abbreviated as a TAPR
// TNC allows ("my" -> "MYCALL", "u" -> "UNPROTO", "conv" and "K" ->
// "CONVERSE"); any other word comes back upper-cased.
std::string CommandName(std::string_view word);

struct CommandLine {
  std::string name;      // full upper-case name, "" for an empty line
  std::string argument;  // the rest, blanks trimmed
};
CommandLine SplitCommand(std::string_view line);

// The value a command keeps for an argument ("on" -> "ON", "kivu v relay" ->
// "KIVU VIA RELAY"); false when the command does not take that argument.
bool CheckValue(const std::string& name, std::string_view argument, std::string* value);

// An AX.25 call: 1-6 upper-case letters or digits, optionally "-" and an SSID 0-15.
bool ValidCall(std::string_view call);

struct Unproto {
  std::string destination;
  std::vector<std::string> digipeaters;
};
// "DEST VIA A,B", "DEST V A,B", "DEST,A,B" (case-blind, at most 8 digipeaters).
bool ParseUnproto(std::string_view text, Unproto* unproto);
// "KIVU VIA RELAY,WIDE", or "KIVU" without a path.
std::string UnprotoText(const Unproto& unproto);

// A packet as the monitor shows it: "N0CALL>KIVU,RELAY*,WIDE:>Startup." with
// a "*" after the last of the first `repeated` digipeaters (0: none yet).
std::string MonitorLine(const std::string& source, const Unproto& unproto, std::size_t repeated,
                        const std::string& text);

// The time stamp that leads a transcript line: "@12.3" (tenths of a second).
std::string TranscriptStamp(double now_s);

}  // namespace platform::tnc
