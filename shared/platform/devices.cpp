/*
 * Builds a Platform in the order its parts depend on each other: the clock first, then the station
 * directory and the files in it, then printer, random numbers, screen and the other devices. A
 * missing font is only noted, while a bad clock text, directory or key script returns null. With a
 * key script, the keyboard is also wired to the screen, the mouse and the serial ports through
 * callbacks holding plain pointers.
 */
#include "shared/platform/devices.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "shared/platform/png_writer.h"
#include "shared/platform/seed_location.h"

namespace platform {
namespace {

bool ReadScript(const std::string& file, std::string* text, std::string* error) {
  if (file == "-") {
    *text = std::string(std::istreambuf_iterator<char>(std::cin), {});
    return true;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = "key script " + file + " cannot be read";
    return false;
  }
  std::ostringstream all;
  // An empty file sets the fail bit of the output stream here, but the text is then simply empty
  // and the script counts as read.
  all << in.rdbuf();
  *text = all.str();
  return true;
}

bool MakeClock(const DeviceOptions& options, std::unique_ptr<Platform>* out, std::string* error) {
  // A start time wins over the other two options: it gives a simulated clock even with realtime
  // set or without headless.
  if (!options.clock_start.empty()) {
    std::int64_t start = 0;
    if (!Clock::ParseStart(options.clock_start, &start)) {
      *error = "--clock wants YYYY-MM-DDTHH:MM:SS, not \"" + options.clock_start + "\"";
      return false;
    }
    *out = std::make_unique<Platform>(Clock::Simulated(start));
    return true;
  }
  if (options.headless && !options.realtime) {
    *out = std::make_unique<Platform>(Clock::SimulatedFromHostNow());
    return true;
  }
  *out = std::make_unique<Platform>(Clock::Real());
  return true;
}

std::unique_ptr<Screen> MakeScreen(std::vector<std::string>* notes) {
  std::string why14, why8;
  auto font14 = Font::LoadSystem(14, &why14);
  auto font8 = Font::LoadSystem(8, &why8);
  if (!font14) notes->push_back("no 8x14 console font (" + why14 + "): text is not drawn");
  if (!font8) notes->push_back("no 8x8 console font (" + why8 + "): 43-line text is not drawn");
  return std::make_unique<Screen>(font14, font8);
}

}  // namespace

std::string BundledStationDir() { return ChooseSeedDir(ThisProgramsSeedCandidates()).string(); }

std::unique_ptr<Platform> MakePlatform(const DeviceOptions& options, std::vector<std::string>* notes,
                                       std::string* error) {
  std::unique_ptr<Platform> p;
  if (!MakeClock(options, &p, error)) return nullptr;

  std::error_code ec;
  // Must be asked before Seed, which creates the directory; afterwards a new station could not be
  // told from an old one.
  const bool new_station = !std::filesystem::exists(options.station_dir, ec);
  std::string seed_error;
  if (!StationFiles::Seed(options.station_dir, options.seed_dir, &seed_error)) {
    *error = "station directory " + options.station_dir + ": " + seed_error;
    return nullptr;
  }
  if (new_station)
    notes->push_back("new station directory " + options.station_dir + ", seeded from " + options.seed_dir);
  // The printer below is built on this object, so the files have to exist first.
  p->files = std::make_unique<StationFiles>(options.station_dir);
  p->notes = &std::cerr;
  p->printer = std::make_unique<Printer>(*p->files);
  // The timer holds the time of day alone, so simulated clocks started at the same time on
  // different dates pass the same value.
  p->random.randomize_from_timer(p->clock.timer());
  p->screen = MakeScreen(notes);
  p->mouse = std::make_unique<NoMouse>();
  p->speaker = std::make_unique<ToneLog>(&p->clock);
  p->frontend = std::make_unique<HeadlessFrontend>(/*stop_on_signals=*/true);

  if (options.keys_file.empty()) {
    p->keyboard = std::make_unique<QueueKeyboard>();
    return p;
  }
  std::string text;
  std::vector<ScriptStep> steps;
  // Failing from here on drops the Platform, but the station directory made above stays on disk.
  if (!ReadScript(options.keys_file, &text, error)) return nullptr;
  if (!ParseKeyScript(text, &steps, error)) {
    *error = "key script " + options.keys_file + ", " + *error;
    return nullptr;
  }
  // The screen lives on the heap, so this pointer outlasts the handing over of p, but not a
  // replacement of p->screen.
  const Screen* screen = p->screen.get();
  // The steps are looked through for pointer use now, because the keyboard takes them over below.
  auto mouse = std::make_unique<ScriptMouse>(HasPointerSteps(steps));
  // Kept before ownership moves to p->mouse, since the unique_ptr is empty after that; it is valid
  // while p->mouse holds this object.
  ScriptMouse* script_mouse = mouse.get();
  p->mouse = std::move(mouse);
  auto keyboard = std::make_unique<ScriptKeyboard>(
      std::move(steps), p->clock,
      [screen](const std::string& file) {
        std::string why;
        if (!WriteScreenPng(*screen, file, &why)) std::cerr << "kivu: shot " << file << ": " << why << "\n";
      },
      [script_mouse](const ScriptStep& step) { script_mouse->move(step.x_px, step.y_px, step.buttons); });
  const Platform* devices = p.get();
  keyboard->watch_ports({[devices](int n) {
                           // Looked up on each call, so a port put in place later is found; -1
                           // tells a missing port from one that has received 0 lines.
                           SerialPort* port = devices->port(n);
                           return port ? port->lines_received() : -1L;
                         },
                         nullptr, [](const std::string& note) { std::cerr << "kivu: " << note << "\n"; }});
  p->keyboard = std::move(keyboard);
  return p;
}

}  // namespace platform
