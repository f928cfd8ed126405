#pragma once
// The station directory and the DOS names resolved inside it.  "\" and "/"
// separate components; each component matches case-blind; a leading "\" is the
// station directory itself; "X:" drive prefixes map to directories (by default
// every drive is the station directory).  Names typed by the operator may use
// ".." like any DOS name; names that come from the radio never reach here.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class StationFiles {
 public:
  explicit StationFiles(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }

  // Creates the station directory when it does not exist, removes the
  // temporary files interrupted saves left in it, and copies every file of
  // seed that is missing from it (an empty file where the seed's is not
  // counts as missing), each through a temporary file as a save writes.
  // False with a message on failure.
  static bool Seed(const std::filesystem::path& root, const std::filesystem::path& seed,
                   std::string* error);

  // Maps a drive letter to a directory.
  void map_drive(char letter, std::filesystem::path dir);

  // Resolves a DOS name.  Existing components are matched case-blind; a missing
  // last component keeps the case as typed.  Returns 0, 64 (bad name) or 76
  // (a directory on the way does not exist).
  int resolve(std::string_view dos_name, std::filesystem::path* path) const;

  // Whole-file operations; each returns 0 or an error number (53, 64, 76, 57).
  int read_file(std::string_view dos_name, std::string* contents) const;
  int read_lines(std::string_view dos_name, std::vector<std::string>* lines) const;  // CR LF or LF
  // Writes to a temporary file in the same directory, flushes it and renames it
  // over the old one, so that a failure leaves the old file whole.
  int write_file(std::string_view dos_name, std::string_view contents) const;
  int append_file(std::string_view dos_name, std::string_view contents) const;
  bool exists(std::string_view dos_name) const;

  // Names of the files matching a DOS wildcard ("BAKS\*.*", "HSTS\TK*.HST"),
  // sorted, upper-cased as DOS shows them.  Error 53 when nothing matches, 76
  // when the directory does not exist.
  int list(std::string_view pattern, std::vector<std::string>* names) const;
  // The lines a DOS directory listing shows on screen: the directory, then the
  // names in 8.3 form in 18-column fields, four to a line (what fits in 80
  // columns; directories with "<DIR>"), then the bytes free.  "File not found"
  // stands in for the names when none match; a missing directory gives only
  // "Path not found", a bad pattern only "Bad file name".
  std::vector<std::string> listing_lines(std::string_view pattern) const;

  // "del" and "ren" done natively; 53 when nothing matches.  "ren" gives the
  // file a new name in its own directory: 64 when the new name is not a plain
  // DOS name, 58 when it is taken.
  int del(std::string_view pattern) const;
  int ren(std::string_view from, std::string_view to) const;
  // Runs an operator's command line with /bin/sh in the station directory, or
  // an interactive shell when the line is empty.  Returns the exit status.
  // -1 when the shell cannot be started; 128 + the signal when one ended it.
  int shell(std::string_view command_line) const;

  // A test seam: write_file calls the hook before it writes the temporary file
  // and again before it renames it over the old one; a non-zero result fails
  // that step with that error number.
  enum class WriteStage { kWrite, kRename };
  using FaultHook = std::function<int(WriteStage)>;
  void set_fault_hook(FaultHook hook) { fault_hook_ = std::move(hook); }

 private:
  // The directory a drive letter stands for.
  const std::filesystem::path& drive_dir(char letter) const;
  // As resolve, for the directory part of a wildcard pattern ("" and "X:" too).
  int resolve_dir(std::string_view dos_dir, std::filesystem::path* dir) const;

  std::filesystem::path root_;
  std::map<char, std::filesystem::path> drives_;
  FaultHook fault_hook_;
};

// The name every temporary file of a save starts with; the rest is six
// characters made unique by mkstemp.
inline constexpr std::string_view kTemporaryPrefix = ".kivu-write.";
bool IsOwnTemporary(std::string_view file_name);

// Writes contents to path through a temporary file in the same directory,
// flushed and renamed over the old file, so that a failure (a full disk, a
// kill) leaves the old file whole or no file at all, never a part of one.
// Returns 0 or an error number (76, 57, or what the hook gives).
int WriteWholeFile(const std::filesystem::path& path, std::string_view contents,
                   const StationFiles::FaultHook& hook = {});

// True when the name matches a DOS wildcard pattern (case-blind, "*" and "?",
// with the DOS rules that "*.*" matches names without a dot too and that a
// pattern ending in "." matches only names without one).
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace platform
