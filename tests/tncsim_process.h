#pragma once
// The built tncsim as a child process for whole-program tests: started with
// its arguments, its first line of standard output read (the pty it made, or
// the TCP port it listens on), ended with SIGTERM by its own process id.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace kivu::testing {

class TncsimProcess {
 public:
  TncsimProcess(const std::vector<std::string>& args, const std::filesystem::path& stderr_file) {
    const std::filesystem::path program = std::filesystem::path(KIVU_BINARY_DIR) / "tncsim";
    int out[2];
    if (!std::filesystem::exists(program) || pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> argv_text{program.string()};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argv_text) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    char c = 0;
    while (pid_ > 0 && ::read(out[0], &c, 1) == 1 && c != '\n') first_line_ += c;
    ::close(out[0]);
  }
  ~TncsimProcess() { stop(); }
  TncsimProcess(const TncsimProcess&) = delete;
  TncsimProcess& operator=(const TncsimProcess&) = delete;

  // Ends the simulator; its transcript is complete afterwards.
  void stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  bool running() const { return pid_ > 0; }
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
  pid_t pid_ = -1;
  std::string first_line_;
};

}  // namespace kivu::testing
