#pragma once
// Runs a built simulator in its standard input and output mode.
#include <cstdio>
#include <string>

namespace devsim::testing {

// The output of "printf INPUT | build/PROGRAM ARGS" (INPUT in printf's
// escapes); the exit status in *status.
inline std::string RunSim(const std::string& program, const std::string& args, const std::string& printf_input,
                          int* status) {
  const std::string command = "printf '" + printf_input + "' | " + std::string(KIVU_BINARY_DIR) + "/" + program +
                              " " + args;
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char block[4096];
  for (std::size_t n; (n = fread(block, 1, sizeof block, pipe)) > 0;) out.append(block, n);
  *status = pclose(pipe);
  return out;
}

}  // namespace devsim::testing
