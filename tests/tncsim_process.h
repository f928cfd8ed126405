#pragma once
// The built tncsim as a child process for whole-program tests: started with
// its arguments, its first line of standard output read (the pty it made, or
// the TCP port it listens on), ended with SIGTERM by its own process id.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/child_process.h"

namespace kivu::testing {

class TncsimProcess {
 public:
  TncsimProcess(const std::vector<std::string>& args, const std::filesystem::path& stderr_file) {
    const std::filesystem::path program = std::filesystem::path(KIVU_BINARY_DIR) / "tncsim";
    if (!std::filesystem::exists(program)) return;
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    process_ = std::make_unique<testing_process::ChildProcess>(argv, stderr_file.string());
    if (process_->started()) first_line_ = process_->ReadLine(std::chrono::seconds(10));
  }

  // Ends the simulator; its transcript is complete afterwards.
  void stop() {
    if (process_) process_->Stop();
  }
  bool running() const { return process_ && process_->started(); }
  const std::string& first_line() const { return first_line_; }
  // "127.0.0.1:PORT" of "tncsim: listening on 127.0.0.1:PORT".
  std::string tcp_address() const {
    const std::size_t at = first_line_.find("127.0.0.1:");
    return at == std::string::npos ? "" : first_line_.substr(at);
  }
  // The slave of "pty: open /dev/pts/N".
  std::string pty_path() const {
    const std::string lead = "pty: open ";
    return first_line_.starts_with(lead) ? first_line_.substr(lead.size()) : "";
  }

 private:
  std::unique_ptr<testing_process::ChildProcess> process_;
  std::string first_line_;
};

}  // namespace kivu::testing
