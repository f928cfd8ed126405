#pragma once
// The device bundle a program runs on: screen, keyboard, mouse, speaker, clock,
// serial ports, printer, station files and random numbers, and the front end
// that shows the screen.
#include <array>
#include <iosfwd>
#include <memory>
#include <string>

#include "shared/platform/clock.h"
#include "shared/platform/frontend.h"
#include "shared/platform/keyboard.h"
#include "shared/platform/mouse.h"
#include "shared/platform/printer.h"
#include "shared/platform/random.h"
#include "shared/platform/screen.h"
#include "shared/platform/serial_port.h"
#include "shared/platform/speaker.h"
#include "shared/platform/station_files.h"

namespace platform {

struct Platform {
  explicit Platform(Clock station_clock) : clock(station_clock) {}

  Clock clock;
  std::unique_ptr<Screen> screen;
  std::unique_ptr<Keyboard> keyboard;
  std::unique_ptr<Mouse> mouse;
  std::unique_ptr<Speaker> speaker;
  std::unique_ptr<Frontend> frontend;
  std::unique_ptr<StationFiles> files;
  std::unique_ptr<Printer> printer;
  std::array<std::unique_ptr<SerialPort>, 4> ports;  // COM1..COM4; null when absent
  Random random;
  // Where notes for the operator's terminal go (standard error); null for none.
  std::ostream* notes = nullptr;

  // COM1..COM4 by number; null when absent.
  SerialPort* port(int number) const {
    return number >= 1 && number <= 4 ? ports[number - 1].get() : nullptr;
  }
  // Lets seconds pass: a simulated clock jumps; a real one sleeps, showing the
  // screen and taking window events meanwhile.
  void sleep(double seconds);
  // One idle step of a loop: one clock tick on a simulated clock (after a
  // short real wait for serial input while the key script awaits a port); on
  // a real one a short wait for serial input or a window event.
  void idle();
};

}  // namespace platform
