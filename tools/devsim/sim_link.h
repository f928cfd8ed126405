#pragma once
// What the device simulators share: serving a device on a pseudo-terminal
// until Ctrl-C or SIGTERM, or on standard input and output, listening on
// 127.0.0.1, reading their input files and their command lines.
#include <functional>
#include <string>
#include <string_view>

namespace devsim {

// A device: given what was sent to it since the last step and the seconds
// since the simulator started, what it says now ("" nothing).
using Device = std::function<std::string(std::string_view input, double now_s)>;


// "--help" or "-h" anywhere on the command line.
bool WantsHelp(int argc, char** argv);
// Prints the usage for --help or -h, or "PROGRAM VERSION" for --version, when
// the command line has either; true when it did (the program then ends, 0).
bool AnswersHelpOrVersion(int argc, char** argv, const char* program, const char* usage);
// The whole text as a finite number (no blanks, nothing after it).
bool Number(std::string_view text, double* value);

// All of the file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string* text);

// A non-blocking socket listening on 127.0.0.1:*port (0: any free port, and
// *port is then the one taken); -1 with a message on standard error led by
// the program's name.
int ListenLocal(int* port, const char* program);

// Makes a pty, prints its path on standard output for the station program
// (e.g. "--com2 /dev/pts/7"), and serves the device on it every few
// milliseconds until SIGINT or SIGTERM (the pty's notices on standard
// error).  The exit status.
int RunOnPty(const char* program, const Device& device);

// Standard input and output, for stepped runs in tests and files: all of
// standard input, and what the device says written out.
void WriteAll(std::string_view bytes);
std::string ReadAllInput();

}  // namespace devsim
