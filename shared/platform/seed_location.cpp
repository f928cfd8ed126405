/*
 * Gathers the places where station seed data may lie, from the environment, the running program's
 * own path and build-time macros, then picks one by probing directories in a fixed order.
 */
#include "shared/platform/seed_location.h"

#include <cstdlib>
#include <system_error>

// The build passes these in; a build without them finds its data only through
// $KIVU_DATA_DIR.
#ifndef KIVU_DATA_DIR
#define KIVU_DATA_DIR ""
#endif
#ifndef KIVU_INSTALLED_DATA_DIR
#define KIVU_INSTALLED_DATA_DIR ""
#endif
#ifndef KIVU_BIN_TO_DATA_DIR
#define KIVU_BIN_TO_DATA_DIR ""
#endif

namespace platform {
namespace fs = std::filesystem;

namespace {

bool IsDir(const fs::path& dir) {
  // Taking an error code makes a path that can't be examined count as no directory instead of
  // throwing.
  std::error_code ec;
  return !dir.empty() && fs::is_directory(dir, ec);
}

}  // namespace

fs::path ChooseSeedDir(const SeedCandidates& c) {
  if (!c.override_dir.empty()) return c.override_dir;
  if (!c.program.empty() && !c.program_to_data.empty()) {
    // Worked out on the text alone: /opt/k/bin/prog with ../share/kivu gives /opt/k/share/kivu.
    const fs::path beside = (c.program.parent_path() / c.program_to_data).lexically_normal();
    if (IsDir(beside)) return beside;
  }
  if (IsDir(c.build_tree)) return c.build_tree;
  // Returned unprobed, so the caller must expect a directory that doesn't exist.
  return c.installed.empty() ? c.build_tree : c.installed;
}

SeedCandidates ThisProgramsSeedCandidates() {
  SeedCandidates c;
  if (const char* env = std::getenv("KIVU_DATA_DIR"); env && *env) c.override_dir = env;
  std::error_code ec;
  c.program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) c.program.clear();
  c.program_to_data = KIVU_BIN_TO_DATA_DIR;
  c.build_tree = KIVU_DATA_DIR;
  c.installed = KIVU_INSTALLED_DATA_DIR;
  return c;
}

}  // namespace platform
