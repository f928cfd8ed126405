#pragma once
// What the file-reading fuzz targets share: one set of test devices and one
// station directory for the whole run, a fresh station for every input (so
// that no input sees what an earlier one left), the input read back as a
// station file's lines, and the check that stops the run on a broken property.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kivu/model/station.h"
#include "shared/platform/platform.h"
#include "tests/kivu/link/headless_devices.h"
#include "kivu/ui/ui_connect.h"

namespace kivu::fuzzing {

// 2026-12-22 12:00:00 local time, the time of the test devices.
inline constexpr std::int64_t kNoon = 20809LL * 86400 + 12 * 3600;

// A new directory in $TMPDIR (or /tmp); scripts/fuzz.sh points TMPDIR into
// build-fuzz/ and empties it after the run.
inline const std::filesystem::path& StationDir() {
  static const std::filesystem::path dir = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string dir_template = std::string(tmp && *tmp ? tmp : "/tmp") + "/kivu-fuzz-XXXXXX";
    if (!mkdtemp(dir_template.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    return std::filesystem::path(dir_template);
  }();
  return dir;
}

inline platform::Platform& Devices() {
  static const std::unique_ptr<platform::Platform> devices = testing::HeadlessDevices(StationDir());
  return *devices;
}

// A new station on the shared devices, the clock and random numbers back at
// their start and the screen blank.  The own records carry KI0OWN, as a
// configured station's do.
inline std::unique_ptr<Station> FreshStation() {
  platform::Platform& devices = Devices();
  devices.clock = platform::Clock::Simulated(kNoon);
  devices.random = platform::Random{};
  devices.screen->cls();
  static_cast<platform::ToneLog&>(*devices.speaker).tones.clear();
  auto st = std::make_unique<Station>(devices);
  ConnectUi(*st);
  st->tables.PosList[0].assign("KI0OWN    @221200z4500.00N/09300.00W_");
  st->tables.LatestList[0].assign("KI0OWN    221200 >own status");
  return st;
}

// Puts the bytes in the station directory under relative_path ("BAKS/X.BK"),
// making its directory when needed.
inline void WriteStationFile(const std::string& relative_path, std::string_view bytes) {
  const std::filesystem::path path = StationDir() / relative_path;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The bytes as the station reads a file's lines (CR LF or LF ends, a DOS
// end-of-file mark dropped), through the station's own reader.
inline std::vector<std::string> FileLines(std::string_view bytes) {
  WriteStationFile("FUZZ.TXT", bytes);
  std::vector<std::string> lines;
  if (Devices().files->read_lines("FUZZ.TXT", &lines) != 0) {
    std::fputs("fuzz: the station could not read back its own file\n", stderr);
    std::abort();
  }
  return lines;
}

// A broken property: both texts on stderr, then a crash libFuzzer records.
inline void Require(bool holds, const char* what, std::string_view first = {}, std::string_view second = {}) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: %s\n--- first\n", what);
  std::fwrite(first.data(), 1, first.size(), stderr);
  std::fputs("\n--- second\n", stderr);
  std::fwrite(second.data(), 1, second.size(), stderr);
  std::fputs("\n--- end\n", stderr);
  std::abort();
}

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace kivu::fuzzing
