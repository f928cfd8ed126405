// libFuzzer target of the symbol drawing strings "SYSTEM\CHARS.SYS": the
// input is read as that file at start-up (with no configuration file yet)
// and both symbol tables drawn with the symbol chart.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_station.h"
#include "kivu/app/config_file.h"
#include "kivu/ui/symbols.h"

using namespace kivu::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteStationFile("SYSTEM/CHARS.SYS", Bytes(data, size));
  const auto st = FreshStation();
  kivu::LoadConfig(*st);
  kivu::ShowSymbolChart(*st);
  return 0;
}
