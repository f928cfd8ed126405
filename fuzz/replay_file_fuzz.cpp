// libFuzzer target of the track replay's files: the input is replayed with
// FILE "Replay" as a track history file ("HSTS\FUZZ.HST"), a backup file
// ("BAKS\FUZZ.BK") or a raw NMEA file ("FUZZ.DOS") as the first byte
// chooses, every record drawn on the map, with or without AUTOTRACK of one
// call.  The replay runs on the simulated clock to the end of the file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_station.h"
#include "kivu/app/replay.h"
#include "kivu/station/geometry.h"

namespace {

using namespace kivu::fuzzing;

struct ReplayFile {
  const char* path;    // in the station directory
  const char* answer;  // the name typed at the question
};
constexpr std::array<ReplayFile, 4> kFiles = {{{"HSTS/FUZZ.HST", "FUZZ"},
                                               {"BAKS/FUZZ.BK", "FUZZ.BK"},
                                               {"FUZZ.DOS", "FUZZ.DOS"},
                                               {"HSTS/FUZZ.HST", "FUZZ"}}};

void Type(const std::string& keys) {
  auto& keyboard = static_cast<platform::QueueKeyboard&>(*Devices().keyboard);
  while (!keyboard.empty()) keyboard.inkey();
  for (const char c : keys) keyboard.push(std::string(1, c));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const ReplayFile& file = kFiles[data[0] & 3];
  WriteStationFile(file.path, Bytes(data + 1, size - 1));
  const auto st = FreshStation();
  st->view = {39.74f, 104.99f, (data[0] & 8) != 0 ? 8.0f : 64.0f};
  kivu::ComputeProjection(*st);
  Type(std::string(file.answer) + "\r" + ((data[0] & 4) != 0 ? "K1ABC" : "") + "\r");
  kivu::ReplayFile(*st);
  return 0;
}
