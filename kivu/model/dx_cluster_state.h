#pragma once
// What DX-cluster mode keeps between lines: the node user named by the last
// "User" line, and the call-sign prefix table, read once at its first use.
#include <string>
#include <vector>

namespace kivu::dx {

inline constexpr int kMaxDxPrefixes = 450;

struct DxPrefix {
  std::string prefix;  // exactly 3 characters
  int lat_deg = 0;
  int lon_deg = 0;     // west positive
  bool operator==(const DxPrefix&) const = default;
};

// What was wrong with the file; the entries read before the problem are kept
// (none for a missing file) and the lookup works on them.
enum class PrefixTableProblem {
  kNone,
  kMissing,     // error 53: there is no file
  kNoEnd,       // error 62: the file ends before the entry "END"
  kTooMany,     // more than 450 entries before "END": the rest is not read
  kUnsorted,    // an entry below the one before it: kept, keys above it may miss
  kBadEntry,    // an entry that is not prefix, number, number: reading stops there
};

struct DxPrefixTable {
  std::vector<DxPrefix> entries;  // at most kMaxDxPrefixes
  PrefixTableProblem problem = PrefixTableProblem::kNone;
  int problem_entry = 0;          // 1-based entry the problem was seen at
  int error_number = 0;           // 53 or 62 for the error handler, else 0
  std::string message;            // one line for the operator, "" when none
};

}  // namespace kivu::dx

namespace kivu {

struct DxClusterState {
  std::string PendingUserCall;     // the last "User" line's call; "xxxx" once placed
  bool PrefixesLoaded = false;     // the table has been read (never again)
  dx::DxPrefixTable Prefixes;
};

}  // namespace kivu
