#pragma once
// The editor's screen conventions: the status line on row 1, the line prompt
// on row 41, the key prompt on row 43, framed messages, beeps and the entry of
// latitudes and longitudes.
#include <optional>
#include <string>

#include "etcher/editor.h"

namespace etcher {

// Waits for one key stroke; "" once the key script is used up or the window
// closed (input_ended is then set).
std::string WaitKey(Editor& ed);

// The prompt on row 41 padded to 80 columns in a colour-14 frame, the answer
// typed after it: printable characters echoed and taken in capitals,
// Backspace takes one back, Enter ends, Esc gives up (""), control keys are
// ignored and typing stops at the end of the row.  Then the row is cleared and
// the frame erased.
std::string PromptLine(Editor& ed, const std::string& prompt);

// The prompt and "? _" on row 43 in a colour-14 frame; one key in capitals.
// "HIT" stands for "HIT any key to continue...".
std::string PromptKey(Editor& ed, const std::string& prompt);

// The text padded to 80 columns on row 41 or 43 in a frame of that colour.
void ShowMessage(Editor& ed, int row, const std::string& text, int colour);

// Beep codes 1-3, when beeps are on.
void Beep(Editor& ed, int code);

// Asks a latitude or longitude: decimal degrees, or degrees "," minutes.  An
// empty answer keeps the value; one that is not a number is told and asked
// again.
void AskDegrees(Editor& ed, const std::string& prompt, float* value);
// The value of an AskDegrees answer; nullopt when it is not one.
std::optional<float> DegreesOf(const std::string& answer);

// Row 1: load time, encoding, redraw state and file name in a colour-12 frame.
void StatusLine(Editor& ed);

// The number text of a value without its leading blank.
std::string Bare(float value);

}  // namespace etcher
