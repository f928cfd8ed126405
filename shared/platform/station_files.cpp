// DOS names resolved inside the station directory, and the whole-file
// operations on them.  The listing, "del", "ren", the shell and seeding live in
// station_listing.cpp and station_setup.cpp.
#include "shared/platform/station_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "shared/platform/error_numbers.h"
#include "shared/platform/station_names.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// The absolute, normalised form, without a trailing separator.
fs::path CleanDirectory(const fs::path& dir) {
  std::error_code ec;
  fs::path clean = fs::absolute(dir, ec).lexically_normal();
  if (ec) clean = dir.lexically_normal();
  // A trailing separator leaves an empty filename: "/srv/st/" becomes "/srv/st", while "/" stays.
  // Without this the parent of "/srv/st/" would be "/srv/st" itself, and a ".." in resolve would
  // not climb.
  if (clean.filename().empty() && clean.has_relative_path()) clean = clean.parent_path();
  return clean;
}

// The loop runs one step past the end so that the last component is pushed too. Empty components
// are dropped: "\BAKS\\X" gives "BAKS" and "X", and "\" gives none. The views point into name and
// must not outlive it.
std::vector<std::string_view> SplitComponents(std::string_view name) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && !dosname::IsSeparator(name[i])) continue;
    if (i > start) parts.push_back(name.substr(start, i - start));
    start = i + 1;
  }
  return parts;
}

// Owns one descriptor and closes it at most once: close() clears fd_ first, so the destructor does
// nothing after an explicit close. Callers that must know whether the close worked call it
// themselves, as the destructor discards the result.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { close(); }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_ = -1;
};

// write may take only part of the bytes, so the rest is offered again. A result of 0 counts as
// failure, or the loop could spin without progress.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Appends to contents without clearing it; on failure the bytes read so far stay there.
bool ReadAll(int fd, std::string* contents) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    contents->append(buffer, static_cast<std::size_t>(got));
  }
}

// The permission bits a rewritten file keeps: the old file's, or rw-r--r--.
mode_t ModeFor(const fs::path& path) {
  struct stat old_file {};
  if (::stat(path.c_str(), &old_file) == 0) return old_file.st_mode & 07777;
  return 0644;
}

}  // namespace

StationFiles::StationFiles(fs::path root) : root_(CleanDirectory(root)) {}

void StationFiles::map_drive(char letter, fs::path dir) {
  // Keys are kept in upper case, so "c" and "C" are one drive; drive_dir folds its letter the same
  // way.
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  drives_[letter] = CleanDirectory(dir);
}

const fs::path& StationFiles::drive_dir(char letter) const {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  const auto found = drives_.find(letter);
  return found == drives_.end() ? root_ : found->second;
}

// Walks from the root or the drive's directory one component at a time, using the name as found on
// disk: "baks\X" goes through "BAKS" if that is the entry. *path is set only on success.
int StationFiles::resolve(std::string_view dos_name, fs::path* path) const {
  if (const int error = dosname::CheckName(dos_name)) return error;
  fs::path at = root_;
  if (dosname::HasDrive(dos_name)) {
    at = drive_dir(dos_name[0]);
    dos_name.remove_prefix(2);
  }
  const std::vector<std::string_view> parts = SplitComponents(dos_name);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i] == ".") continue;
    if (parts[i] == "..") {
      // The climb does not stop at the starting directory: from /srv/st, "..\X" gives /srv/X.
      at = at.parent_path();
      continue;
    }
    std::error_code ec;
    if (!fs::is_directory(at, ec)) return kPathNotFound;
    const auto found = dosname::FindEntry(at, parts[i]);
    // Only the last component may be missing, so that write_file and append_file can create it.
    if (i + 1 == parts.size()) {
      at = found ? *found : at / std::string(parts[i]);
    } else {
      if (!found || !fs::is_directory(*found, ec)) return kPathNotFound;
      at = *found;
    }
  }
  *path = at;
  return kNoError;
}

int StationFiles::read_file(std::string_view dos_name, std::string* contents) const {
  fs::path path;
  if (const int error = resolve(dos_name, &path)) return error;
  std::error_code ec;
  // Opening a directory for reading succeeds on POSIX and only the read fails, so it is turned
  // away here as a file not found.
  if (fs::is_directory(path, ec)) return kFileNotFound;
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) return errno == ENOENT || errno == ENOTDIR ? kFileNotFound : kDeviceIoError;
  contents->clear();
  return ReadAll(file.get(), contents) ? kNoError : kDeviceIoError;
}

int StationFiles::read_lines(std::string_view dos_name, std::vector<std::string>* lines) const {
  std::string contents;
  if (const int error = read_file(dos_name, &contents)) return error;
  if (!contents.empty() && contents.back() == '\x1a') contents.pop_back();  // DOS end-of-file mark
  lines->clear();
  std::size_t start = 0;
  while (start < contents.size()) {
    std::size_t end = contents.find('\n', start);
    // A last line without a newline still counts, and a final newline adds no empty line:
    // "A\r\n\nB" gives "A", "" and "B".
    if (end == std::string::npos) end = contents.size();
    std::size_t length = end - start;
    if (length > 0 && contents[start + length - 1] == '\r') --length;
    lines->push_back(contents.substr(start, length));
    start = end + 1;
  }
  return kNoError;
}

// Each step runs only while error is 0, and the first error is the one returned. The old file is
// untouched until the rename, which replaces it in one step.
int WriteWholeFile(const fs::path& path, std::string_view contents, const StationFiles::FaultHook& hook) {
  const auto fault = [&hook](StationFiles::WriteStage stage) { return hook ? hook(stage) : 0; };
  std::error_code ec;
  if (!fs::is_directory(path.parent_path(), ec)) return kPathNotFound;
  if (fs::is_directory(path, ec)) return kDeviceIoError;
  // The temporary file shares the target's directory because rename cannot cross file systems.
  // mkostemp fills in the X's in place, so temp then holds the real name for the rename or unlink.
  std::string temp = (path.parent_path() / (std::string(kTemporaryPrefix) + "XXXXXX")).string();
  FileDescriptor file(::mkostemp(temp.data(), O_CLOEXEC));
  if (!file.valid()) return kDeviceIoError;
  int error = fault(StationFiles::WriteStage::kWrite);
  // The data is flushed before the rename; otherwise a crash could leave the new name on a file
  // whose contents never reached the disk.
  if (!error && !(WriteAll(file.get(), contents) && ::fsync(file.get()) == 0))
    error = kDeviceIoError;
  // mkostemp creates the file readable by its owner only, so the mode is set while the old file is
  // still there to copy it from.
  if (!error && ::fchmod(file.get(), ModeFor(path)) != 0) error = kDeviceIoError;
  // close() stands first in the condition so that it runs even after an earlier error, and a late
  // write error it reports still stops the rename.
  if (!file.close() && !error) error = kDeviceIoError;
  if (!error) error = fault(StationFiles::WriteStage::kRename);
  if (!error && ::rename(temp.c_str(), path.c_str()) != 0) error = kDeviceIoError;
  if (error) {
    ::unlink(temp.c_str());
    return error;
  }
  FileDescriptor dir(::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) ::fsync(dir.get());  // the rename itself reaches the disk
  return kNoError;
}

int StationFiles::write_file(std::string_view dos_name, std::string_view contents) const {
  fs::path path;
  if (const int error = resolve(dos_name, &path)) return error;
  return WriteWholeFile(path, contents, fault_hook_);
}

// Adds to the file in place, creating it if missing, without the temporary file or the fault hook
// of write_file.
int StationFiles::append_file(std::string_view dos_name, std::string_view contents) const {
  fs::path path;
  if (const int error = resolve(dos_name, &path)) return error;
  std::error_code ec;
  if (!fs::is_directory(path.parent_path(), ec)) return kPathNotFound;
  FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
  if (!file.valid()) return kDeviceIoError;
  if (!WriteAll(file.get(), contents)) return kDeviceIoError;
  return file.close() ? kNoError : kDeviceIoError;
}

// A name that does not resolve counts as absent. A directory counts as existing, though read_file
// reports it as not found.
bool StationFiles::exists(std::string_view dos_name) const {
  fs::path path;
  std::error_code ec;
  return resolve(dos_name, &path) == kNoError && fs::exists(path, ec);
}

}  // namespace platform
