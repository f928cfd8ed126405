#pragma once
// The completion every file command applies to a name the operator typed.
#include <string>
#include <string_view>

namespace textutil {

// A name with no "." from its third character on gets "." + default_ext
// (nothing when default_ext is empty); a name that does not start with a drive
// ("X:"), "\" (or "/") or ".." gets default_dir + "\" in front (nothing when
// default_dir is empty, no second "\" when it ends in one).  An empty name
// stays empty.
//   ("BACKUP", "BAKS", "BK") -> "BAKS\BACKUP.BK"; ("C:FOO", "BAKS", "BK") -> "C:FOO.BK"
std::string CompleteFileName(std::string_view name, std::string_view default_dir,
                             std::string_view default_ext);

}  // namespace textutil
