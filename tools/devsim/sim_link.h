#pragma once
// What the device simulators (wxsim, dfsim, tncsim) share: serving a device
// on a pseudo-terminal until Ctrl-C or SIGTERM, or on standard input and
// output, and reading their command lines.
#include <functional>
#include <string>
#include <string_view>

namespace devsim {

// A device: given what was sent to it since the last step and the seconds
// since the simulator started, what it says now ("" nothing).
using Device = std::function<std::string(std::string_view input, double now_s)>;


// "--help" or "-h" anywhere on the command line.
bool WantsHelp(int argc, char** argv);
// The whole text as a number (no blanks, nothing after it).
bool Number(std::string_view text, double* value);

// Makes a pty, prints its path on standard output for the station program
// (e.g. "--com2 /dev/pts/7"), and serves the device on it every few
// milliseconds until SIGINT or SIGTERM.  The exit status.
int RunOnPty(const char* program, const Device& device);

// Standard input and output, for stepped runs in tests and files: all of
// standard input, and what the device says written out.
void WriteAll(std::string_view bytes);
std::string ReadAllInput();

}  // namespace devsim
