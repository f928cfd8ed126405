/*
 * Runs a text monitor on the whole screen until Esc, a closed front end, or the end of typed input
 * plus a linger time. Each pass shows port notices, then text waiting on port 1, then sends one
 * key to that port. The screen cursor is the shared state: it marks where received text goes on,
 * so whatever draws elsewhere has to put it back.
 */
#include "kivu/core/device_monitor.h"

#include <string>

#include "shared/platform/keys.h"

namespace kivu {
namespace {

constexpr int kFirstMonitorRow = 5;
constexpr int kHelpRow = 25;

void DrawFrame(platform::Platform& p) {
  platform::Screen& s = *p.screen;
  s.screen_mode(9);
  s.set_text_lines(25);
  s.color(15, 1);
  s.cls();
  s.line(0, 0, 639, 13, 1, platform::LineMode::kFilledBox);
  s.locate(1, 2);
  s.print("KIVU 790   station " + p.files->root().string());
  s.color(14, 1);
  s.locate(2, 2);
  s.print(p.clock.date() + "  " + p.clock.time());
  s.color(7, 1);
  for (int n = 1; n <= 4; ++n) {
    const platform::SerialPort* port = p.port(n);
    // Columns are 20 apart, so port 3 starts at 42. The label takes 6 characters and the spec at
    // most 13, which leaves a blank between ports.
    s.locate(3, 2 + (n - 1) * 20);
    s.print("COM" + std::to_string(n) + ": " + (port ? port->spec().substr(0, 13) : "absent"));
  }
  s.line(0, (kFirstMonitorRow - 1) * s.row_px() - 3, 639, (kFirstMonitorRow - 1) * s.row_px() - 3, 11);
  s.color(0, 11);
  s.locate(kHelpRow, 1);
  s.print(" Esc quits.  Keys typed go to the TNC on COM1.                                  ");
  s.color(7, 1);
  s.locate(kFirstMonitorRow, 1);
}

// Prints received text in the monitor area, keeping the frame rows intact.
void ShowReceived(platform::Screen& s, const std::string& text) {
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n' || s.cursor_col() >= platform::Screen::kColumns) {
      // Nothing scrolls: after row 24 the text starts over at row 5. The row is blanked first,
      // which moves the cursor, hence the second locate.
      const int next = s.cursor_row() + 1;
      s.locate(next >= kHelpRow ? kFirstMonitorRow : next, 1);
      s.print(std::string(platform::Screen::kColumns, ' '));
      s.locate(next >= kHelpRow ? kFirstMonitorRow : next, 1);
      if (c == '\n') continue;
    }
    // The cast keeps bytes above 127 from counting as negative and being dropped with the control
    // characters.
    if (static_cast<unsigned char>(c) >= ' ') s.print(std::string(1, c));
  }
}

void ShowNotices(platform::Platform& p) {
  for (const auto& port : p.ports) {
    if (!port) continue;
    for (std::string n = port->take_notice(); !n.empty(); n = port->take_notice())
      ShowReceived(*p.screen, "\n* " + n + "\n");
    port->take_error();
  }
}

}  // namespace

void RunDeviceMonitor(platform::Platform& p, const MonitorOptions& options) {
  DrawFrame(p);
  // Negative means that no deadline has been set yet.
  double linger_until = -1;
  int last_second = -1;
  for (;;) {
    ShowNotices(p);
    if (platform::SerialPort* tnc = p.port(1); tnc && tnc->waiting() > 0) ShowReceived(*p.screen, tnc->read(512));
    const std::string key = p.keyboard->inkey();
    if (key == std::string(1, platform::keys::kEsc)) return;
    // Esc has already returned above, so it is not sent. Keys reported as longer strings are not
    // sent either.
    if (key.size() == 1 && p.port(1)) p.port(1)->write(key);
    if (p.frontend->closed()) return;
    if (p.keyboard->finished()) {
      // Set once, so later passes do not push the deadline back.
      if (linger_until < 0) linger_until = p.clock.elapsed() + options.linger_s;
      if (p.clock.elapsed() >= linger_until) return;
    }
    if (const int second = static_cast<int>(p.clock.timer()); second != last_second) {
      last_second = second;
      const int row = p.screen->cursor_row(), col = p.screen->cursor_col();
      p.screen->color(14, 1);
      p.screen->locate(2, 2);
      p.screen->print(p.clock.date() + "  " + p.clock.time());
      p.screen->color(7, 1);
      p.screen->locate(row, col);
    }
    p.idle();
  }
}

}  // namespace kivu
