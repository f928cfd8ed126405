// kivu — the packet-radio position-reporting station.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "kivu/app/main_loop.h"
#include "kivu/app/startup.h"
#include "kivu/model/station.h"
#include "shared/platform/command_line.h"
#include "shared/platform/devices.h"
#include "shared/platform/open_window.h"
#include "shared/platform/png_writer.h"
#include "kivu/ui/ui_connect.h"

namespace {

// The speed the --comN devices open at; OpenPorts then applies the configured rates.
constexpr int kDefaultBaud = 4800;

#ifndef KIVU_VERSION
#define KIVU_VERSION "unknown"
#endif

// A device path that cannot be opened may be an adapter not plugged in yet:
// the station goes on without it.  Any other device that fails (a replay
// file that is not there, a tcp: address that names nothing) is a mistake in
// the command line.
bool MayComeLater(const std::string& spec) {
  return !spec.starts_with("sim:") && !spec.starts_with("tcp:") && spec.find('/') != std::string::npos;
}

// Opens the --comN devices.  False with an error for a device that cannot be
// used; notes say what the operator must know: no device at all, a missing
// adapter, the path of a new pseudo-terminal.
bool OpenComPorts(platform::Platform& p, const kivu::CommandLine& line, std::vector<std::string>* notes,
                  std::string* error) {
  bool any = false;
  for (int n = 0; n < 4; ++n) {
    const std::string& spec = line.com[n];
    if (spec.empty()) continue;
    any = true;
    const std::string com = "COM" + std::to_string(n + 1);
    std::string why;
    p.ports[n] = platform::OpenSerialPort(spec, kDefaultBaud, p.clock, &why);
    if (p.ports[n] && spec == "pty") notes->push_back(com + ": " + p.ports[n]->describe());
    if (p.ports[n]) continue;
    if (!MayComeLater(spec)) {
      *error = "--com" + std::to_string(n + 1) + " " + why;
      return false;
    }
    notes->push_back(com + " absent: " + why);
  }
  if (!any) notes->push_back("no serial device given (--com1 SPEC, see --help): the station runs without its TNC");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto line = kivu::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!line) {
    std::cerr << "kivu: " << error << "\n";
    return 2;
  }
  if (line->help) {
    std::cout << kivu::CommandLineHelp();
    return 0;
  }
  if (line->version) {
    std::cout << "kivu " << KIVU_VERSION << "\n";
    return 0;
  }
  std::vector<std::string> notes;
  auto p = platform::MakePlatform(kivu::DeviceOptionsOf(*line), &notes, &error);
  if (!p) {
    std::cerr << "kivu: " << error << "\n";
    return 2;
  }
  if (!OpenComPorts(*p, *line, &notes, &error)) {
    std::cerr << "kivu: " << error << "\n";
    return 2;
  }
  if (!line->headless) platform::OpenWindow(*p, "KIVU", &notes);
  for (const auto& note : notes) std::cerr << "kivu: " << note << "\n";

  auto station = std::make_unique<kivu::Station>(*p);
  kivu::ConnectUi(*station);
  station->ReloadBackup = line->reload_backup;
  station->ConfigExtension = line->config_extension;
  if (line->inhibit_guard) station->settings.RemoteInhibitGuard = *line->inhibit_guard;
  kivu::StartUp(*station);
  kivu::MainLoop(*station, {line->linger_s});

  if (!line->shot_file.empty() && !platform::WriteScreenPng(*p->screen, line->shot_file, &error)) {
    std::cerr << "kivu: " << line->shot_file << ": " << error << "\n";
    return 1;
  }
  return station->ExitStatus;
}
