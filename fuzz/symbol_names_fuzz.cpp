// libFuzzer target of the symbol name list "SYSTEM\Symbols.sys": the input
// is read as that list when a symbol is chosen by name, the first byte
// choosing the first letter and the choice number typed (an overlay
// character follows where the chosen symbol takes one).  The choice is a
// two-character symbol code, or the code as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_station.h"
#include "kivu/ui/symbols.h"

using namespace kivu::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  WriteStationFile("SYSTEM/Symbols.sys", Bytes(data + 1, size - 1));
  const auto st = FreshStation();
  auto& keyboard = static_cast<platform::QueueKeyboard&>(*Devices().keyboard);
  while (!keyboard.empty()) keyboard.inkey();
  const std::string letter(1, static_cast<char>('A' + (data[0] & 31) % 26));
  const std::string choice(1, static_cast<char>('1' + (data[0] >> 5)));
  for (const std::string& key : {letter, std::string("\r"), choice, std::string("\r"), std::string("W"),
                                 std::string("\r")})
    keyboard.push(key);
  const std::string code = kivu::ChooseSymbolByName(*st, "/>");
  Require(code.size() == 2, "the chosen symbol code is not two characters", code);
  return 0;
}
