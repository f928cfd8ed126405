#pragma once
// The operator prompts: a one-key menu prompt on the prompt row and a line
// prompt on status row A, both in a yellow (colour 14) box.  While one waits,
// nothing else of the station runs: received packets stay in the serial
// buffers, except that a weather station's input (COM2) is read and dropped
// so that its buffer cannot overflow.
#include <string>

#include "kivu/station/ui_port.h"  // LineAnswer, LineInput

namespace kivu {

struct NumberRange;

struct Station;

// How long a prompt waits for a key stroke, in seconds of the station clock.
inline constexpr double kPromptLimit_s = 30;

// Waits at most kPromptLimit_s for one key.  Returns it upper-cased (an
// extended key, NUL + scan code, as it is), or "" for Enter or when the time
// passes.  The answer also becomes LastKey.
std::string WaitKey(Station& st);

// One-key prompt: " " + prompt + " ? _" on the prompt row in a colour-14 box
// (the prompt "H" stands for "Hit any key to continue..."), the answer of
// WaitKey, then the row blanked and its box drawn in colour 0.
std::string AskKey(Station& st, const std::string& prompt);

// Line prompt on status row A: the row blanked, " " + prompt shown in a
// colour-14 box, and a line read after "? ": printable characters are echoed,
// Backspace takes the last one back, Enter ends the line, Esc gives up (empty
// answer), other control keys are ignored, and typing stops at the end of the
// row.  30 seconds without a key stroke also gives an empty answer.  Then the
// row is blanked and its box drawn in the frame colour.  The note form leaves
// the note showing and returns an empty answer.
LineAnswer AskLine(Station& st, const std::string& prompt, LineInput input = LineInput::kRead);

// A number asked with AskLine and held to its range: an empty answer keeps
// the value; one that is not a number or is outside the range keeps it too
// and a note says so.  True when the value was set.
bool AskNumberIn(Station& st, const std::string& prompt, const NumberRange& range, float* value);

// As AskLine, but the answer keeps the case it was typed in, may run to 80
// characters (the row then shows its end), and starts out holding initial
// (shown after the prompt; Backspace takes it back too).  Esc or the prompt
// limit give "".
std::string AskText(Station& st, const std::string& prompt, const std::string& initial = "");

}  // namespace kivu
