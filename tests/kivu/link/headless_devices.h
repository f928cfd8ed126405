#pragma once
// Test devices without the test framework, for the decoder's fuzz target and
// benchmark: a simulated clock at 2026-12-22 12:00 local time, a screen
// without fonts, a keyboard that counts as finished once empty (so that a
// prompt ends), a tone log, no mouse, no window, station files in dir.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "shared/platform/platform.h"

namespace kivu::testing {

class ScriptKeyboard : public platform::QueueKeyboard {
 public:
  bool finished() const override { return empty(); }
};

inline std::unique_ptr<platform::Platform> HeadlessDevices(const std::filesystem::path& dir) {
  constexpr std::int64_t kNoon = 20809LL * 86400 + 12 * 3600;
  auto p = std::make_unique<platform::Platform>(platform::Clock::Simulated(kNoon));
  p->screen = std::make_unique<platform::Screen>(nullptr, nullptr);
  p->keyboard = std::make_unique<ScriptKeyboard>();
  p->speaker = std::make_unique<platform::ToneLog>(&p->clock);
  p->mouse = std::make_unique<platform::NoMouse>();
  p->frontend = std::make_unique<platform::HeadlessFrontend>();
  p->files = std::make_unique<platform::StationFiles>(dir);
  p->printer = std::make_unique<platform::Printer>(*p->files);
  return p;
}

}  // namespace kivu::testing
