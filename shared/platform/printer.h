#pragma once
// LPT1: text lines to a file in the station directory, or to a command's input
// when the station names a print command.
#include <string>
#include <string_view>

namespace platform {

class StationFiles;

class Printer {
 public:
  // Prints to the file named (a DOS name, default "LPT1.TXT"), or through the
  // command when one is given (run with /bin/sh in the station directory, the
  // lines on its input).
  Printer(const StationFiles& files, std::string dos_name = "LPT1.TXT", std::string command = "");
  // A line goes to the file with CR LF after it, or to a new run of the command
  // with "\n" after it.  Returns 0 or an error number: 25 (device fault) when
  // the command cannot be run or fails, else the file's error (57 on a write
  // error, 64, 76).
  int print_line(std::string_view text);
  const std::string& file_name() const { return dos_name_; }
  const std::string& command() const { return command_; }
  void set_file_name(std::string dos_name) { dos_name_ = std::move(dos_name); }
  void set_command(std::string command) { command_ = std::move(command); }

 private:
  int print_to_command(std::string_view line) const;

  const StationFiles& files_;
  std::string dos_name_;
  std::string command_;
};

}  // namespace platform
