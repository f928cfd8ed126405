// DOS wildcards over the station directory: the listing shown on screen, and
// "del" and "ren" done natively.
#include <sys/statvfs.h>

#include <algorithm>
#include <system_error>

#include "shared/platform/error_numbers.h"
#include "shared/platform/station_files.h"
#include "shared/platform/station_names.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kListingColumn = 18;           // "NAME    .EXT" and room for "<DIR>"
constexpr std::size_t kListingPerLine = 4;           // 18-column fields that fit in 80 columns
constexpr const char* kStationDirText = "C:\\KIVU";  // how DOS named the station directory

char Upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

// Plain glob matching without case: "*" any run, "?" any one character.
bool GlobMatch(std::string_view pattern, std::string_view name) {
  // star is the last "*" passed and resume the place in name where its run ends. On a mismatch the
  // run grows by one character and matching restarts after the star. "*AB" on "AAB": the first "A"
  // matches, the second is not "B", so the run takes one "A" and "AB" then fits. Going back to the
  // last star alone is enough, as an earlier one could gain nothing by taking more.
  std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(name[n]))) {
      ++p, ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// The name is kept as it is on disk, not upper-cased, because del builds the path to remove from
// it.
struct Entry {
  std::string name;
  bool directory = false;
};

// The pattern split at its last separator (or after its drive): directory and mask.
void SplitPattern(std::string_view pattern, std::string_view* dir, std::string_view* mask) {
  // "BAKS\TK*.HST" splits into "BAKS\" and "TK*.HST", and "C:TK*.HST" into "C:" and "TK*.HST".
  // Both results are views into pattern.
  std::size_t cut = pattern.find_last_of("\\/");
  if (cut == std::string_view::npos) {
    cut = dosname::HasDrive(pattern) ? 2 : 0;
  } else {
    ++cut;
  }
  *dir = pattern.substr(0, cut);
  *mask = pattern.substr(cut);
  // "BAKS\", "C:" and an empty pattern mean everything in that directory, whereas "BAKS" alone is
  // a mask for that one name.
  if (mask->empty()) *mask = "*.*";
}

// The files (and directories when with_dirs) of dir whose names match mask,
// sorted as DOS shows them.  Hidden names (a leading ".", such as unfinished
// temporary files) only match a mask that starts with "." too.
std::vector<Entry> MatchingEntries(const fs::path& dir, std::string_view mask, bool with_dirs) {
  std::vector<Entry> entries;
  std::error_code ec;
  // An error while opening or reading the directory ends the walk without a report; the entries
  // found so far are kept.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code entry_ec;  // a dangling link must not end the walk
    const bool directory = it->is_directory(entry_ec);
    if (name.front() == '.' && !mask.starts_with(".")) continue;
    if (!WildcardMatch(mask, name) || (directory && !with_dirs)) continue;
    // Both tests follow symbolic links, so a link to a file is listed as a file; dangling links,
    // sockets and devices are left out.
    if (directory || it->is_regular_file(entry_ec)) entries.push_back({name, directory});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return dosname::Upper(a.name) < dosname::Upper(b.name);
  });
  return entries;
}

// "NAME    .EXT" (or "LONGERNAME.TEXT" as it is), "<DIR>" after a directory.
std::string ListingField(const Entry& entry) {
  const std::string name = dosname::Upper(entry.name);
  const std::size_t dot = name.rfind('.');
  // A leading dot does not start an extension: ".RC" is all stem.
  const bool has_ext = dot != std::string::npos && dot > 0;
  std::string stem = has_ext ? name.substr(0, dot) : name;
  std::string ext = has_ext ? name.substr(dot + 1) : "";
  std::string field = name;
  // The padded form is 12 characters: "TK1.HST" becomes "TK1     .HST". With "<DIR>" it is 17,
  // which still leaves a space in an 18-column field.
  if (stem.size() <= 8 && ext.size() <= 3) {
    stem.resize(8, ' ');
    ext.resize(3, ' ');
    field = stem + (has_ext ? "." : " ") + ext;
  }
  if (entry.directory) field += "<DIR>";
  return field;
}

std::vector<std::string> ListingFieldLines(const std::vector<Entry>& entries) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::string field = ListingField(entries[i]);
    const bool last_in_line = (i + 1) % kListingPerLine == 0 || i + 1 == entries.size();
    // A field of 18 or more characters gets one space after it instead of being cut, which pushes
    // the rest of its line to the right.
    if (!last_in_line) field.resize(std::max(kListingColumn, field.size() + 1), ' ');
    line += field;
    if (last_in_line) {
      line.erase(line.find_last_not_of(' ') + 1);
      lines.push_back(line);
      line.clear();
    }
  }
  return lines;
}

// Counts the blocks open to ordinary users, not those reserved for root. The product is widened
// first so that it does not overflow on a large disk; when statvfs fails the line shows 0.
std::string BytesFreeLine(const fs::path& dir) {
  struct statvfs disk {};
  unsigned long long free_bytes = 0;
  if (::statvfs(dir.c_str(), &disk) == 0)
    free_bytes = static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize;
  return std::to_string(free_bytes) + " Bytes free";
}

// dir relative to base, as "\PART\PART"; false when dir lies outside base.
bool DosTail(const fs::path& dir, const fs::path& base, std::string* tail) {
  // The comparison is by path text alone, without touching the disk. For base /srv/st,
  // /srv/st/baks gives "\BAKS", /srv/st itself gives "." and so an empty tail, and /srv/x starts
  // with ".." and is refused.
  const fs::path relative = dir.lexically_relative(base);
  if (relative.empty() || *relative.begin() == "..") return false;
  tail->clear();
  for (const fs::path& part : relative) {
    if (part != ".") *tail += "\\" + dosname::Upper(part.string());
  }
  return true;
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // "*.*" takes "README" because the part before ".*" is matched alone when the name has no dot;
  // names with a dot go on to the plain match below.
  const bool name_has_dot = name.find('.') != std::string_view::npos;
  // "NAME.*" takes "NAME" too, and "NAME." takes only names without a dot.
  if (pattern.ends_with(".*") && !name_has_dot &&
      GlobMatch(pattern.substr(0, pattern.size() - 2), name))
    return true;
  // "*." takes "README" but not "TK1.HST". A pattern of dots alone is left to the plain match,
  // since without its last dot "." would be empty.
  if (pattern.ends_with(".") && pattern.find_first_not_of('.') != std::string_view::npos)
    return !name_has_dot && GlobMatch(pattern.substr(0, pattern.size() - 1), name);
  return GlobMatch(pattern, name);
}

// Handles the directory part as SplitPattern cuts it: empty, a bare drive, or a path that may end
// in a separator.
int StationFiles::resolve_dir(std::string_view dos_dir, fs::path* dir) const {
  if (dos_dir.empty()) {
    *dir = root_;
  } else if (dos_dir.size() == 2 && dosname::HasDrive(dos_dir)) {
    *dir = drive_dir(dos_dir[0]);
  } else if (const int error = resolve(dos_dir, dir)) {
    return error;
  }
  // resolve accepts a missing last component, and a file as well, so whether this is a directory
  // must be checked here.
  std::error_code ec;
  return fs::is_directory(*dir, ec) ? kNoError : kPathNotFound;
}

// Directories are left out, and *names is cleared only once the mask and the directory have
// passed.
int StationFiles::list(std::string_view pattern, std::vector<std::string>* names) const {
  std::string_view dos_dir, mask;
  SplitPattern(pattern, &dos_dir, &mask);
  if (const int error = dosname::CheckName(mask, true)) return error;
  fs::path dir;
  if (const int error = resolve_dir(dos_dir, &dir)) return error;
  names->clear();
  for (const Entry& entry : MatchingEntries(dir, mask, false))
    names->push_back(dosname::Upper(entry.name));
  return names->empty() ? kFileNotFound : kNoError;
}

std::vector<std::string> StationFiles::listing_lines(std::string_view pattern) const {
  std::string_view dos_dir, mask;
  SplitPattern(pattern, &dos_dir, &mask);
  fs::path dir;
  if (dosname::CheckName(mask, true) != kNoError) return {"Bad file name"};
  if (resolve_dir(dos_dir, &dir) != kNoError) return {"Path not found"};
  std::string tail;
  std::string heading;
  // Inside the station directory the heading is like "C:\KIVU\BAKS". Elsewhere the full path is
  // shown under "C:", such as "C:\HOME\OP" for /home/op, whichever drive letter was typed.
  if (DosTail(dir, root_, &tail)) {
    heading = kStationDirText + tail;
  } else {
    heading = "C:" + (DosTail(dir, fs::path("/"), &tail) ? tail : std::string("\\"));
  }
  std::vector<std::string> lines{heading};
  const std::vector<std::string> fields = ListingFieldLines(MatchingEntries(dir, mask, true));
  if (fields.empty()) lines.push_back("File not found");
  lines.insert(lines.end(), fields.begin(), fields.end());
  lines.push_back(BytesFreeLine(dir));
  return lines;
}

// The matches are collected before the first removal, so deleting cannot disturb the directory
// walk. "*.*" spares directories and names with a leading dot, which include the temporary files
// of saves in progress.
int StationFiles::del(std::string_view pattern) const {
  std::string_view dos_dir, mask;
  SplitPattern(pattern, &dos_dir, &mask);
  if (const int error = dosname::CheckName(mask, true)) return error;
  fs::path dir;
  if (const int error = resolve_dir(dos_dir, &dir)) return error;
  const std::vector<Entry> entries = MatchingEntries(dir, mask, false);
  if (entries.empty()) return kFileNotFound;
  int result = kNoError;
  for (const Entry& entry : entries) {
    std::error_code ec;
    // A file that cannot be removed does not stop the others; the error is returned after all have
    // been tried. A file that has vanished since the walk counts as a failure too.
    if (!fs::remove(dir / entry.name, ec) || ec) result = kDeviceIoError;
  }
  return result;
}

int StationFiles::ren(std::string_view from, std::string_view to) const {
  fs::path source;
  if (const int error = resolve(from, &source)) return error;
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) return kFileNotFound;
  const bool plain = to.find_first_of("\\/:") == std::string_view::npos && to != "." && to != "..";
  if (!plain || dosname::CheckName(to) != kNoError) return kBadFileName;
  const fs::path dir = source.parent_path();
  const auto taken = dosname::FindEntry(dir, to);
  // rename would silently replace an existing file, so a taken name is refused first. The match is
  // case-blind, so changing "tk1.hst" to "TK1.HST" finds the source itself and is allowed.
  if (taken && *taken != source) return kFileAlreadyExists;
  fs::rename(source, dir / std::string(to), ec);
  return ec ? kDeviceIoError : kNoError;
}

}  // namespace platform
