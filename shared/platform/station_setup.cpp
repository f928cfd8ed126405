// Setting up the station directory from the bundled seed tree, and the
// operator's shell commands run inside it.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "shared/platform/error_numbers.h"
#include "shared/platform/station_files.h"
#include "shared/platform/station_names.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

// The whole contents of a file; false when it cannot be read.
bool ReadWhole(const fs::path& path, std::string* contents) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  contents->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// A seed file is copied as a save writes: through a temporary file renamed
// into place, so that a full disk or a kill leaves no part of a file.
bool CopyWhole(const fs::path& from, const fs::path& to, std::string* error) {
  std::string contents;
  if (!ReadWhole(from, &contents)) return Fail(error, "cannot read " + from.string());
  if (WriteWholeFile(to, contents) != kNoError) return Fail(error, "cannot write " + to.string());
  return true;
}

// An empty file where the seed has something is what a failed first copy
// left (a full disk): it counts as missing.
bool IsEmptyCopy(const fs::path& copy, const fs::path& seed) {
  std::error_code ec;
  if (!fs::is_regular_file(copy, ec) || fs::file_size(copy, ec) != 0 || ec) return false;
  return fs::file_size(seed, ec) > 0 && !ec;
}

// Copies what is missing of from into to, matching names without case so that
// a user's "baks" takes the place of the seed's "BAKS"; nothing the operator
// has is overwritten.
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
    } else if (!existing || IsEmptyCopy(target, it->path())) {
      if (!CopyWhole(it->path(), target, error)) return false;
    }
  }
  if (ec) return Fail(error, "cannot read " + from.string() + ": " + ec.message());
  return true;
}

// The temporary files of saves that a kill or a power cut interrupted.  Only
// our own names, only inside the station directory (links are not followed),
// and only those untouched for a while: a save of another kivu running on the
// same directory takes a moment, never minutes.
constexpr auto kStaleAfter = std::chrono::minutes(10);

void RemoveStaleTemporaries(const fs::path& root) {
  std::error_code ec;
  std::vector<fs::path> stale;
  const auto cutoff = fs::file_time_type::clock::now() - kStaleAfter;
  for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    std::error_code step;
    if (it->is_regular_file(step) && !it->is_symlink(step) && IsOwnTemporary(it->path().filename().string()) &&
        it->last_write_time(step) < cutoff && !step)
      stale.push_back(it->path());
  }
  for (const fs::path& path : stale) fs::remove(path, ec);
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

bool IsOwnTemporary(std::string_view file_name) {
  if (!file_name.starts_with(kTemporaryPrefix)) return false;
  const std::string_view unique = file_name.substr(kTemporaryPrefix.size());
  return unique.size() == 6 && std::all_of(unique.begin(), unique.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) != 0;
         });
}

bool StationFiles::Seed(const fs::path& root, const fs::path& seed, std::string* error) {
  std::error_code ec;
  fs::create_directories(root, ec);
  if (ec || !fs::is_directory(root, ec)) {
    return Fail(error, "cannot create " + root.string() + (ec ? ": " + ec.message() : ""));
  }
  if (!fs::is_directory(seed, ec)) return Fail(error, "no seed directory " + seed.string());
  RemoveStaleTemporaries(root);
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
