/*
 * Supplies the pieces a terminal mode is built from: port input, key strokes with an idle limit,
 * and a text area with its own cursor. TerminalScreen keeps the position where its text ended;
 * print and newline go back there first and note the new position afterwards, so other output may
 * move the real cursor in between.
 */
#include "kivu/station/terminal_io.h"

#include "kivu/station/error_handler.h"
#include "kivu/model/station.h"
#include "shared/platform/error_numbers.h"

namespace kivu {
namespace {

constexpr char kStepBackMark = 22;

}  // namespace

std::string TakeTerminalInput(Station& st, platform::SerialPort& port) {
  std::string bytes = port.read(port.waiting());
  if (const int error = port.take_error(); error != 0 && error != platform::kCommBufferOverflow) OnError(st, error);
  return bytes;
}

TerminalKeys::TerminalKeys(Station& st, float idle_s)
    : st_(st), idle_s_(idle_s), last_key_s_(st.platform.clock.elapsed()) {}

// A key restarts the idle time, which first runs from construction. A closed window sets *done
// even when a key is returned with it.
std::string TerminalKeys::next(bool* done) {
  std::string key = st_.platform.keyboard->inkey();
  const double now_s = st_.platform.clock.elapsed();
  if (!key.empty()) last_key_s_ = now_s;
  *done = st_.platform.frontend->closed() || (key.empty() && now_s - last_key_s_ >= idle_s_);
  return key;
}

TerminalScreen::TerminalScreen(Station& st) : st_(st) {
  row_ = st.platform.screen->cursor_row();
  col_ = st.platform.screen->cursor_col();
}

// Back where the text ended, unless the cursor is still there (so that a
// character waiting in column 80 still wraps).
void TerminalScreen::resume() {
  platform::Screen& s = *st_.platform.screen;
  if (s.cursor_row() != row_ || s.cursor_col() != col_) s.locate(row_, col_);
}

void TerminalScreen::keep() {
  row_ = st_.platform.screen->cursor_row();
  col_ = st_.platform.screen->cursor_col();
}

void TerminalScreen::print(std::string_view bytes) {
  if (bytes.empty()) return;
  resume();
  platform::Screen& s = *st_.platform.screen;
  for (const char c : bytes) {
    const bool lf_after_cr = c == '\n' && after_cr_;
    // Updated before the skip, so in CR LF LF only the first LF is swallowed.
    after_cr_ = c == '\r';
    if (lf_after_cr) continue;
    if (c == '\r' || c == '\n')
      s.newline();
    else
      s.print(std::string_view(&c, 1));
  }
  keep();
}

void TerminalScreen::step_back() {
  // Column 1 is the limit; the cursor never goes back to the row above.
  if (col_ <= 1) return;
  platform::Screen& s = *st_.platform.screen;
  // From column 10 the mark is printed in column 9 and the cursor put back on 9, where the next
  // character overwrites it.
  s.locate(row_, col_ - 1);
  s.print(std::string(1, kStepBackMark));
  s.locate(row_, col_ - 1);
  keep();
}

void TerminalScreen::newline() {
  resume();
  st_.platform.screen->newline();
  after_cr_ = false;
  keep();
}

void TerminalScreen::echo(char c) {
  // A typed LF is not the second half of a received CR, so it must start its own line.
  after_cr_ = false;
  print(std::string_view(&c, 1));
}

}  // namespace kivu
