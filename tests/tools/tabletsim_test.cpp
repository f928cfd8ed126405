// The tabletsim tool: its pseudo-terminal carries the replay's records, in
// 7,E,1 framing when asked.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "shared/platform/clock.h"
#include "shared/platform/serial_port.h"

namespace {

struct Tabletsim {
  pid_t pid = -1;
  std::string path;
  // The pid test matters: kill with -1 would signal every process the user may signal. Waiting for
  // the child reaps it, so one pass's simulator is gone before the next starts.
  ~Tabletsim() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      int status = 0;
      waitpid(pid, &status, 0);
    }
  }
};

// Starts tabletsim with the arguments; its pty's path is its first line.
void Start(Tabletsim* sim, const std::vector<std::string>& args) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  sim->pid = fork();
  ASSERT_GE(sim->pid, 0);
  if (sim->pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    // The pointers refer to the strings in binary and args, which must stay alive and unchanged
    // until execv.
    std::vector<char*> argv;
    const std::string binary = std::string(KIVU_BINARY_DIR) + "/tabletsim";
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied from
    // the test process.
    _exit(127);
  }
  // With the parent's write end open, the read below would never see end of file if the child died
  // before its newline.
  close(out[1]);
  char c = 0;
  while (read(out[0], &c, 1) == 1 && c != '\n') sim->path += c;
  close(out[0]);
}

// Gives up after 300 rounds, at least 3 s of sleeping, and returns what has come so far, so a
// short result fails in the caller's comparison.
std::string ReadFor(platform::SerialPort& port, std::size_t bytes) {
  std::string got;
  for (int i = 0; i < 300 && got.size() < bytes; ++i) {
    got += port.read(100);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return got;
}

TEST(Tabletsim, SendsTheReplaysRecordsOnItsPty) {
  const auto file = std::filesystem::temp_directory_path() / "tabletsim-test.txt";
  // The temporary stream closes at the end of this statement, so the file is complete before
  // tabletsim opens it.
  std::ofstream(file) << "@0.3 01000,09000,AP0\n@0.4 02000,08000,AP3\n";
  for (const bool seven : {false, true}) {
    Tabletsim sim;
    std::vector<std::string> args;
    if (seven) args.push_back("--seven-bits");
    args.push_back(file.string());
    Start(&sim, args);
    // A failed ASSERT inside Start only leaves Start; this check stops the test when no path was
    // read.
    ASSERT_EQ(sim.path.rfind("/dev/", 0), 0u) << sim.path;
    platform::Clock clock = platform::Clock::Real();
    std::string error;
    auto port = platform::OpenSerialPort(sim.path, 9600, clock, &error);
    ASSERT_TRUE(port) << error;
    // Two records of 15 characters, each with its carriage return, make 32 bytes.
    std::string got = ReadFor(*port, 32);
    if (seven) {
      // Even parity sets the top bit on characters with an odd number of one bits: '1' (0x31)
      // arrives as 0xB1, while '0' (0x30) is unchanged. The mask below restores the text.
      EXPECT_NE(got, "01000,09000,AP0\r02000,08000,AP3\r");  // parity bits set
      for (char& c : got) c = static_cast<char>(c & 0x7F);
    }
    EXPECT_EQ(got, "01000,09000,AP0\r02000,08000,AP3\r") << seven;
  }
  std::filesystem::remove(file);
}

}  // namespace
