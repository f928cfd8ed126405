#pragma once
// Where a program finds the seed of new station directories (the system
// files, maps, map lists and help texts), in this order:
//   1. $KIVU_DATA_DIR, when set and not empty: the operator's override, taken
//      as it stands (a wrong path is then reported, not silently replaced);
//   2. the installed data, share/kivu of the installation the running program
//      belongs to: found beside the program's own path through the bin-to-data
//      path of its installation, so a copy installed under DESTDIR or a moved
//      prefix finds its own data;
//   3. the build tree's data: data/station of the source tree it was built from;
//   4. the installed data where the build's prefix put it (a program copied
//      elsewhere after installing).
// The first that exists wins; when none does, the last one is named, so the
// error says where the data was expected.
#include <filesystem>
#include <string>

namespace platform {

struct SeedCandidates {
  std::string override_dir;               // $KIVU_DATA_DIR ("" = unset)
  std::filesystem::path program;          // the running program's path ("" = unknown)
  std::filesystem::path program_to_data;  // from the program's directory to the data ("../share/kivu")
  std::filesystem::path build_tree;       // the source tree's data/station
  std::filesystem::path installed;        // the prefix's share/kivu
};

std::filesystem::path ChooseSeedDir(const SeedCandidates& candidates);

// The candidates of this program: its environment, its own path and the
// places compiled into it.
SeedCandidates ThisProgramsSeedCandidates();

}  // namespace platform
