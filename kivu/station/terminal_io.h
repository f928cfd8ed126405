#pragma once
// Keys and screen output shared by the terminal modes of port 1 and port 2.
#include <string>
#include <string_view>

#include "shared/platform/serial_port.h"

namespace kivu {

struct Station;

// What waits on a port, for printing.  A receive-buffer overflow is of no
// interest while the operator reads along; other failures go to the error handler.
std::string TakeTerminalInput(Station& st, platform::SerialPort& port);

// The key strokes of a terminal mode, with its idle limit.
class TerminalKeys {
 public:
  TerminalKeys(Station& st, float idle_s);
  // The next key, "" when none waits.  *done becomes true when idle_s have
  // passed since the last key stroke or the window was closed.
  std::string next(bool* done);

 private:
  Station& st_;
  float idle_s_ = 0;
  double last_key_s_ = 0;
};

// The text area of a terminal mode: received text printed where the last
// print ended (notices in between do not move it); CR, LF and CR LF start a
// new line, even when the CR and LF come in two reads.
class TerminalScreen {
 public:
  explicit TerminalScreen(Station& st);
  void print(std::string_view bytes);
  // Steps back over the last character: cursor left, character 22, cursor left.
  void step_back();
  void newline();
  void echo(char c);

 private:
  void resume();
  void keep();
  Station& st_;
  int row_ = 1;
  int col_ = 1;
  bool after_cr_ = false;
};

}  // namespace kivu
