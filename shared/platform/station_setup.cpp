// Setting up the station directory from the bundled seed tree, and the
// operator's shell commands run inside it.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "shared/platform/station_files.h"
#include "shared/platform/station_names.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

// Copies what is missing of from into to, matching names without case so that
// a user's "baks" takes the place of the seed's "BAKS"; nothing is overwritten.
bool CopyMissing(const fs::path& from, const fs::path& to, std::string* error) {
  std::error_code ec;
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const auto existing = dosname::FindEntry(to, name);
    const fs::path target = existing ? *existing : to / name;
    std::error_code step;
    if (it->is_directory(step)) {
      if (!existing && !fs::create_directory(target, step))
        return Fail(error, "cannot create " + target.string() + ": " + step.message());
      if (fs::is_directory(target, step) && !CopyMissing(it->path(), target, error)) return false;
    } else if (!existing && !fs::copy_file(it->path(), target, step)) {
      return Fail(error, "cannot copy " + it->path().string() + ": " + step.message());
    }
  }
  if (ec) return Fail(error, "cannot read " + from.string() + ": " + ec.message());
  return true;
}

int WaitFor(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

bool StationFiles::Seed(const fs::path& root, const fs::path& seed, std::string* error) {
  std::error_code ec;
  fs::create_directories(root, ec);
  if (ec || !fs::is_directory(root, ec)) {
    return Fail(error, "cannot create " + root.string() + (ec ? ": " + ec.message() : ""));
  }
  if (!fs::is_directory(seed, ec)) return Fail(error, "no seed directory " + seed.string());
  return CopyMissing(seed, root, error);
}

int StationFiles::shell(std::string_view command_line) const {
  // Everything the child needs is made before fork: after it only chdir, exec
  // and _exit are called.
  const std::string command(command_line);
  const char* login_shell = std::getenv("SHELL");
  const std::string shell_path = login_shell && *login_shell ? login_shell : "/bin/sh";
  const std::string dir = root_.string();
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    if (command.empty()) {
      ::execl(shell_path.c_str(), shell_path.c_str(), static_cast<char*>(nullptr));
    } else {
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    }
    ::_exit(127);
  }
  return WaitFor(child);
}

}  // namespace platform
