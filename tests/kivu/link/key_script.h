#pragma once
// The operator's keys as a key script ("{wait 2}hi{Esc}") on the station
// clock, in place of the test keyboard; {shot NAME} calls on_shot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shared/platform/keyboard.h"
#include "shared/platform/platform.h"

namespace kivu::testing {

inline void UseKeyScript(platform::Platform& devices, const std::string& script,
                         platform::ScriptKeyboard::ShotWriter on_shot = nullptr) {
  std::vector<platform::ScriptStep> steps;
  std::string error;
  if (!platform::ParseKeyScript(script, &steps, &error)) ADD_FAILURE() << script << ": " << error;
  devices.keyboard = std::make_unique<platform::ScriptKeyboard>(steps, devices.clock, on_shot);
}

}  // namespace kivu::testing
