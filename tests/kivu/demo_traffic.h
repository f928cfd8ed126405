#pragma once
// The bundled demo traffic for whole-station runs, and reading a file whole.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kivu::testing {

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// The demo traffic without the queries that bring the beacons forward on
// purpose ("?KIVU?" general queries, "?WX?"): only the station's own rules
// may move them.
inline std::string QueryFreeDemoTraffic() {
  std::istringstream demo(ReadWholeFile(std::filesystem::path(KIVU_SOURCE_DIR) / "data/demo/DEMOTRAF.TXT"));
  std::string kept, line;
  while (std::getline(demo, line))
    if (line.find("?KIVU?") == std::string::npos && line.find("?WX?") == std::string::npos) kept += line + "\n";
  return kept;
}

}  // namespace kivu::testing
