// libFuzzer target of the key scripts of headless runs: the input is parsed
// as a script; a script that parses is played by the scripted keyboard on a
// simulated clock to its end.  The keyboard must hand out exactly the
// script's keys and shots in order, each key one character or NUL + scan
// code; a script that does not parse must say where.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_station.h"
#include "shared/platform/clock.h"
#include "shared/platform/keyboard.h"

using kivu::fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<platform::ScriptStep> steps;
  std::string error;
  if (!platform::ParseKeyScript(text, &steps, &error)) {
    Require(error.starts_with("line "), "a script error without its place");
    return 0;
  }
  std::vector<std::string> expected;
  for (const platform::ScriptStep& step : steps) {
    if (step.kind == platform::ScriptStep::Kind::kKey) expected.push_back(step.key);
    if (step.kind == platform::ScriptStep::Kind::kShot) expected.push_back("shot " + step.file);
  }

  platform::Clock clock = platform::Clock::Simulated(kivu::fuzzing::kNoon);
  std::vector<std::string> delivered;
  platform::ScriptKeyboard keyboard(std::move(steps), clock,
                                    [&delivered](const std::string& file) { delivered.push_back("shot " + file); });
  // A wait holds the keys back: let time pass in growing steps until they come.
  double step_s = 0.05;
  while (!keyboard.finished()) {
    const std::string key = keyboard.inkey();
    if (key.empty()) {
      clock.advance(step_s);
      step_s *= 2;
      continue;
    }
    Require(key.size() == 1 || (key.size() == 2 && key[0] == '\0'), "a key of another form");
    delivered.push_back(key);
    step_s = 0.05;
  }
  Require(keyboard.inkey().empty(), "a finished script gives more keys");
  Require(delivered == expected, "the keys delivered are not the script's");
  return 0;
}
