// etcher — the map editor of the KIVU station.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "etcher/command_loop.h"
#include "etcher/editor.h"
#include "etcher/startup.h"
#include "shared/platform/command_line.h"
#include "shared/platform/open_window.h"
#include "shared/platform/png_writer.h"

namespace {

#ifndef KIVU_VERSION
// Stands in when the build does not define a version, so that --version still prints something.
#define KIVU_VERSION "unknown"
#endif

constexpr const char* kHelp = R"(usage: etcher [options]

  --home DIR      station directory (default $KIVU_HOME, else ~/.kivu); the
                  names \KIVU\MAPS\ and \KIVU\MAPLISTS\ lie inside it
  --headless      run without a window, on a simulated clock
  --clock T       start the simulated clock at T (YYYY-MM-DDTHH:MM:SS)
  --realtime      with --headless: run on the host clock instead
  --keys FILE     read key strokes from a key script (- for standard input)
  --linger S      after the key script, run S more seconds, then exit
  --com1 SPEC     the device behind COM1 (likewise --com2), for the digitizer
                  tablet FILES-OPEN asks for: a serial device path, pty,
                  tcp:HOST:PORT or tablet:FILE (the built-in tablet replaying
                  the records of FILE)
  --shot FILE     write the visible page to a PNG file at exit
  --help          this text
  --version       the program's name and version
)";

// The station program's own switches mean nothing to the editor.
bool OnlyEditorOptions(const kivu::CommandLine& line, std::string* error) {
  // The digitizer tablet is on COM1 or COM2.
  const bool com = !line.com[2].empty() || !line.com[3].empty();
  // The com array counts from 0, so entries 2 and 3 are COM3 and COM4. An extension other than KIV
  // counts as the option having been given.
  if (line.reload_backup || line.config_extension != "KIV" || com || line.inhibit_guard) {
    *error = "that option is the station program's, not etcher's (see --help)";
    return false;
  }
  return true;
}

}  // namespace

// Exit codes: 2 when the options or the platform fail, 1 when the screen picture cannot be
// written, 0 otherwise.
int main(int argc, char** argv) {
  std::string error;
  const auto line = kivu::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), &error);
  // The parser and the option check fill the same error text, and the parser's result is tested
  // first because the check dereferences it.
  if (!line || !OnlyEditorOptions(*line, &error)) {
    std::cerr << "etcher: " << error << "\n";
    return 2;
  }
  // Help and version are answered before the platform is made, so neither opens a device or a
  // window.
  if (line->help) {
    std::cout << kHelp;
    return 0;
  }
  if (line->version) {
    std::cout << "etcher " << KIVU_VERSION << "\n";
    return 0;
  }
  std::vector<std::string> notes;
  auto p = platform::MakePlatform(kivu::DeviceOptionsOf(*line), &notes, &error);
  if (!p) {
    std::cerr << "etcher: " << error << "\n";
    return 2;
  }
  if (!line->headless) platform::OpenWindow(*p, "ETCHER", &notes);
  // Printed only now because both making the platform and opening the window add to the notes.
  for (const auto& note : notes) std::cerr << "etcher: " << note << "\n";

  // Declared after the platform, so the editor is destroyed first and the platform it works on
  // outlives it.
  auto ed = std::make_unique<etcher::Editor>(*p);
  // The devices must be in place before StartUp and the command loop run.
  ed->ComDevices = {line->com[0], line->com[1]};
  etcher::StartUp(*ed);
  etcher::CommandLoop(*ed, line->linger_s);

  // Runs after the command loop has returned, so the picture shows the screen as the session left
  // it.
  if (!line->shot_file.empty() && !platform::WriteScreenPng(*p->screen, line->shot_file, &error)) {
    std::cerr << "etcher: " << line->shot_file << ": " << error << "\n";
    return 1;
  }
  return 0;
}
