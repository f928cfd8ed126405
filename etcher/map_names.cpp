/*
 * Turns the names an operator types into full DOS-style paths, and those paths into names inside
 * the station directory. The completion functions add an extension and the maps directory only
 * where the typed text lacks them. StationName is a separate, last step, applied as a file is
 * opened.
 */
#include "etcher/map_names.h"

#include "shared/platform/station_names.h"

namespace etcher {
namespace {

bool HoldsPath(std::string_view name) {
  return name.find('\\') != std::string_view::npos || name.find(':') != std::string_view::npos;
}

std::string InMapsDir(std::string name, std::string_view maps_dir) {
  if (HoldsPath(name)) return name;
  return std::string(maps_dir) + name;
}

}  // namespace

std::string CompleteLoadName(std::string_view typed, std::string_view maps_dir) {
  std::string name(typed);
  if (name.size() < 3 || name.find('.', 2) == std::string::npos) name += ".MAP";
  return InMapsDir(name, maps_dir);
}

std::string CompleteSaveName(std::string_view typed, std::string_view maps_dir) {
  std::string name(typed);
  if (name.find('.') == std::string::npos) name += ".map";
  return InMapsDir(name, maps_dir);
}

std::string DirectoryOf(std::string_view path) {
  const std::size_t last = path.rfind('\\');
  if (last == std::string_view::npos || last == 0) return "";
  return std::string(path.substr(0, last + 1));
}

std::string StationName(std::string_view dos_name) {
  std::string drive;
  // The drive is set aside so that the prefix test sees the path alone, and is put back in front
  // of each result.
  if (platform::dosname::HasDrive(dos_name)) {
    drive = std::string(dos_name.substr(0, 2));
    dos_name.remove_prefix(2);
  }
  constexpr std::string_view kStation = "\\KIVU";
  // A:\kivu\MAPS\X.MAP becomes A:\MAPS\X.MAP. \KIVU2\X.MAP stays as it is, because a separator or
  // the end must follow the prefix.
  if (dos_name.size() >= kStation.size() &&
      platform::dosname::SameIgnoringCase(dos_name.substr(0, kStation.size()), kStation) &&
      (dos_name.size() == kStation.size() || platform::dosname::IsSeparator(dos_name[kStation.size()]))) {
    dos_name.remove_prefix(kStation.size());
    if (dos_name.empty()) return drive + "\\";
  }
  return drive + std::string(dos_name);
}

}  // namespace etcher
