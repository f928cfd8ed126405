#pragma once
// Putting a Platform together from the run's options: the clock, the screen
// with its fonts, the station directory, printer and random numbers, and — for
// a headless run or a key script — the scripted keyboard, the tone log, no mouse
// and no window.  A window front end replaces the keyboard, mouse, speaker and
// front end afterwards.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "shared/platform/platform.h"

namespace platform {

struct DeviceOptions {
  bool headless = false;
  std::string clock_start;    // "YYYY-MM-DDTHH:MM:SS": a simulated clock from then
  bool realtime = false;      // headless on the host clock
  std::string keys_file;      // key script, "-" for standard input, "" for none
  std::string station_dir;    // created and seeded when missing
  std::string seed_dir;       // the bundled station directory ("" = none)
};

// Notes are one-line messages for the operator (a missing font, a seeded
// directory).  Null with an error for a fatal problem (a bad key script, a bad
// clock text, a station directory that cannot be made).
std::unique_ptr<Platform> MakePlatform(const DeviceOptions& options, std::vector<std::string>* notes,
                                       std::string* error);

// The seed of new station directories: $KIVU_DATA_DIR, the installed data,
// or the build tree's (shared/platform/seed_location.h tells the order).
std::string BundledStationDir();

}  // namespace platform
