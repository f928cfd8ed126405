#pragma once
// The file names the editor's file commands build from what the operator
// types, and where they lie in the station directory.
#include <string>
#include <string_view>

namespace etcher {

// The load prompt's completion: ".MAP" when the name has no "." from its
// third character on; MapsDir in front when it holds neither "\" nor ":".
//   MYMAP -> \KIVU\MAPS\MYMAP.MAP,  A:MYMAP -> A:MYMAP.MAP,  ..\X.MAP as typed
std::string CompleteLoadName(std::string_view typed, std::string_view maps_dir);
// The save prompt's: ".map" when the name has no "." at all; MapsDir in front
// as above.
std::string CompleteSaveName(std::string_view typed, std::string_view maps_dir);

// The directory part of a path, up to and including its last "\" when that
// lies past the first character; "" otherwise.
std::string DirectoryOf(std::string_view path);

// The station directory stood where DOS had \KIVU: a name that starts with
// "\KIVU\" (after any drive) names the same file with "\" in its place.
std::string StationName(std::string_view dos_name);

}  // namespace etcher
