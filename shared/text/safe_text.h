#pragma once
// What text from the radio may hold once it is stored or sent.  Another
// station's bytes must never reach the TNC's command interpreter (Ctrl-C and
// the other control characters) nor the line structure of our files (CR, LF).
#include <string>
#include <string_view>

namespace textutil {

// Characters below a blank, and DEL.
constexpr bool IsControl(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code < 32 || code == 127;
}

// A byte that a TNC working with 7-bit words would take as a control
// character: the controls themselves and their 8-bit twins (128-159, 255).
constexpr bool IsControlTo7BitTnc(char c) {
  return IsControl(static_cast<char>(static_cast<unsigned char>(c) & 0x7F));
}

bool HasControl(std::string_view text);
// A character below a blank (DEL not counted).
bool HasBelowBlank(std::string_view text);

// The text with every control character replaced by a blank, so that the
// columns of a record stay where they were.
std::string BlankControls(std::string_view text);

// The text with every character below a blank (line ends among them)
// replaced by a blank: what a line of a text file may hold.  DEL stays, as
// record texts that count in characters (heard counts) use it.
std::string BlankBelowBlank(std::string_view text);

// The text as it may go to a TNC in converse mode: every byte that its
// command interpreter could act on replaced by a blank.
std::string ConverseSafe(std::string_view text);

// A call sign as stations are addressed: 1-9 letters, digits or "-".
bool IsCallSign(std::string_view call);

// A source call the station tables may keep: 1-10 printable ASCII characters
// other than a blank (no control or 8-bit byte).
bool IsStationCall(std::string_view call);

}  // namespace textutil
